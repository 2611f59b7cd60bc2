#pragma once

#include "world/actors/outlined_caption.h"
#include "world/effects/ground_zone.h"
#include "world/effects/world_effect_layer.h"

#include <QHash>
#include <QPainterPath>
#include <vector>

// The warning zones of monster and boss attacks that world frames announce: discs, rings and
// cones on the ground that fill as the strike comes near and flash briefly when it lands, so
// the player can step out. A pure view of the frames' `telegraphs` lists: each frame's list
// replaces the held one, and between frames the local tick runs on with the frame clock so
// countdowns move smoothly. A zone that leaves the list before its strike (an interrupted
// attack) vanishes without a flash. Main thread only.
class monster_telegraphs : public WorldEffectLayer {
public:
    static constexpr double FLASH_SECONDS = 0.25;
    static constexpr double TICKS_PER_SECOND = 20.0;
    static constexpr double CONE_HALF = M_PI / 3;
    static constexpr double RING_INNER = 0.45;
    static constexpr const char* INTERRUPTIBLE_SKILL = "mist_roar";
    static constexpr const char* INTERRUPTIBLE = " · 可打断";
    // A frame may list any number of zones; more than a fight can show are not kept, so a
    // hostile list costs neither a frame's time nor its drawing.
    static constexpr size_t MAX_ZONES = 128;
    static constexpr size_t MAX_FLASHES = 128;

    enum class Shape { disc, ring, cone };
    struct Zone {
        QJsonObject record;
        ground_zone place;
        Shape shape = Shape::disc;
        double facing = 0.0;
        qint64 start = 0;
        QString caption;
        QPainterPath area;  // built once when the zone arrives
    };
    struct Flash {
        Zone zone;
        double left = FLASH_SECONDS;
    };

    explicit monster_telegraphs(QGraphicsItem* parent = nullptr);

    void receive(const WorldFrame& frame) override;
    void step_frame(double seconds) override;

    const std::vector<Zone>& zones() const { return _zones; }
    const std::vector<Flash>& flashes() const { return _flashes; }
    double tick() const { return _tick; }
    // 0 to 1 over the warning; 1 when it strikes.
    double progress(const Zone& zone) const;
    static double fill_opacity(double progress) { return 0.15 + 0.2 * progress; }
    // The zone's span, logical radians: where the progress arc begins and how far it may run.
    static double span_start(const Zone& zone);
    static double span_length(const Zone& zone);
    // A record without position, radius or strike tick gives none.
    static std::optional<Zone> read(const QJsonObject& record);

    QRectF boundingRect() const override { return _bounds; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void _paint_zone(QPainter* painter, const Zone& zone, double progress, double fill);
    OutlinedCaption& _caption(const QString& text);
    void _forget_unused_captions();
    void _refresh_bounds();

    std::vector<Zone> _zones;
    std::vector<Flash> _flashes;
    QHash<QString, OutlinedCaption> _captions;
    double _tick = 0.0;
    QRectF _bounds;
};
