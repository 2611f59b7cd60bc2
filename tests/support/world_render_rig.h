#pragma once

#include "core/frame_clock.h"
#include "support/stepped_clock.h"
#include "world/game_world_presenter.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <memory>

// A world view of 720 x 1280 on a field map around the own character, fed numbered deltas
// and run on stepped time, for render tests that compare pictures with and without a layer.
class WorldRenderRig {
public:
    static constexpr const char* SELF = "player:1";
    static constexpr QPointF OWN_AT{1024, 1024};

    // A player (sword) or a monster (boar) with 100 health.
    static QJsonObject actor(const QString& id, const QString& kind, double x, double y, const QJsonArray& buffs = {});

    // Enters the actors on the field and waits until the view is ready.
    bool start(const QJsonArray& enter);
    void delta(QJsonObject keys);
    void run(double seconds);
    // The part of the view around the own character.
    QImage picture() const;
    // Pixels (every second one each way) that differ between two pictures.
    static int changed_pixels(const QImage& a, const QImage& b);
    // Saves a picture under the build folder's renders/ to be looked at.
    static bool save(const QImage& image, const QString& name);

    SteppedClock time;
    FrameClock clock;
    std::unique_ptr<GameWorldPresenter> view;
    qint64 sequence = 1;
    qint64 tick = 100;
};
