#pragma once

#include "data/game_frame_set.h"

#include <QImage>
#include <QList>
#include <QString>
#include <optional>

// One appearance a new character can take: its id (the prism knows "male" and "female"),
// its name, a still portrait and the frame set whose `idle` animation plays in the prism.
struct GameCharacterAppearance {
    static constexpr const char* MALE = "male";
    static constexpr const char* FEMALE = "female";

    QString appearance_id;
    QString display_name;
    QImage portrait;
    GameFrameSet portrait_frames;

    // The two appearances the client offers, with their pictures from the resource root
    // (none where the art is missing: the prism then draws a silhouette).
    static QList<std::optional<GameCharacterAppearance>> standard();
    // The first present record with the id in `records`.
    static std::optional<GameCharacterAppearance> find(const QList<std::optional<GameCharacterAppearance>>& records,
                                                       const QString& appearance_id);
};
