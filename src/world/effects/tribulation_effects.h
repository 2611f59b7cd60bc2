#pragma once

#include "world/effects/ground_zone.h"
#include "world/effects/world_effect_layer.h"

#include <QFont>
#include <QJsonArray>
#include <QStaticText>
#include <vector>

// The hazards of a tribulation trial (thunder strikes, some tracking the character until they
// lock, and impurity pools) and the trial's spirit orbs with their pick-up and expiry fades,
// all read from the `trial` progress of world frames. A pure view: each frame's lists replace
// the held ones; a hazard that reached its strike tick flashes when it leaves the list, an
// orb that leaves it fades, rising when it was taken and in place when it expired. The local
// tick runs on with the frame clock between frames. Main thread only.
class tribulation_effects : public WorldEffectLayer {
public:
    static constexpr double FLASH_SECONDS = 0.3;
    static constexpr int IMPURITY_WARN = 26;
    static constexpr int THUNDER_WARN = 32;
    static constexpr int HEAVY_WARN = 48;
    static constexpr int TRACK_LOCK = 14;
    static constexpr double ORB_COLLECT = 40.0;
    static constexpr double ORB_RADIUS = 15.0;
    static constexpr int ORB_BLINK = 24;
    static constexpr double ABSORB_SECONDS = 0.35;
    static constexpr double EXPIRE_SECONDS = 0.5;
    static constexpr double TICKS_PER_SECOND = 20.0;
    static constexpr const char* TRACKING = "追踪";
    static constexpr const char* LOCKED = "锁定";
    static constexpr const char* IMPURITY = "浊气";

    struct Hazard {
        QJsonObject record;
        ground_zone place;
        bool impurity = false;
        bool heavy = false;
        bool track = false;
    };
    struct Orb {
        qint64 id = 0;
        QPointF point;  // ground point, view coordinates
        qint64 until = 0;
    };
    struct Strike {
        ground_zone place;
        bool impurity = false;
        double left = FLASH_SECONDS;
    };
    struct Fade {
        QPointF point;
        double left = 0.0;
        double duration = 0.0;
        bool absorbed = false;
    };

    explicit tribulation_effects(QGraphicsItem* parent = nullptr);

    void receive(const WorldFrame& frame) override;
    void step_frame(double seconds) override;

    const std::vector<Hazard>& hazards() const { return _hazards; }
    const std::vector<Orb>& orbs() const { return _orbs; }
    const std::vector<Strike>& strikes() const { return _strikes; }
    const std::vector<Fade>& fades() const { return _fades; }
    double tick() const { return _tick; }
    double clock() const { return _clock; }

    // 0 to 1 over a hazard's warning.
    double progress(const Hazard& hazard) const;
    // A tracked strike stops following the character and locks in its last ticks.
    bool locked(const Hazard& hazard) const { return double(hazard.place.at) - _tick <= TRACK_LOCK; }
    // The turn of a tracked strike's marks, radians (0 once locked).
    double mark_turn(const Hazard& hazard) const { return locked(hazard) ? 0.0 : 1.6 * _clock; }
    // An orb's strength: 1, blinking down in its last ticks.
    double orb_strength(const Orb& orb) const;

    QRectF boundingRect() const override { return _bounds; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void _take_hazards(const QJsonArray& records);
    void _take_orbs(const QJsonArray& records, qint64 frame_tick);
    void _paint_thunder(QPainter* painter, const Hazard& hazard) const;
    void _paint_track_marks(QPainter* painter, const Hazard& hazard) const;
    void _paint_impurity(QPainter* painter, const Hazard& hazard) const;
    void _paint_orb(QPainter* painter, const Orb& orb) const;
    void _paint_fade(QPainter* painter, const Fade& fade) const;
    void _paint_strike(QPainter* painter, const Strike& strike) const;
    void _paint_caption(QPainter* painter, const QStaticText& text, const QFont& font, QPointF baseline_centre,
                        const QColor& colour) const;
    void _refresh_bounds();

    std::vector<Hazard> _hazards;
    QJsonArray _orb_records;
    std::vector<Orb> _orbs;
    std::vector<Strike> _strikes;
    std::vector<Fade> _fades;
    double _tick = 0.0;
    double _clock = 0.0;
    QRectF _bounds;
    QFont _mark_font;
    QFont _pool_font;
    QStaticText _tracking;
    QStaticText _locked;
    QStaticText _impurity;
};
