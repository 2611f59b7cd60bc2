#pragma once

#include <QJsonObject>
#include <QString>
#include <memory>

class GameNoticeDialog;
class GamePlayerState;

// Opens the boss report that a chat entry's link record names in the play screen's one modal
// dialog, with a steady size. Functions only; no instance.
class social_link_opener {
public:
    // false when the link record names no report.
    static bool open_report(GameNoticeDialog* dialog, std::shared_ptr<GamePlayerState> state, const QJsonObject& link);

    social_link_opener() = delete;
};
