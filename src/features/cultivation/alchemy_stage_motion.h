#pragma once

#include <QList>
#include <QPointF>
#include <QRect>

class alchemy_stage;

// The animations of the furnace stage during a run, advanced by the panel's frame step: the
// herb cards flying into the product card (which swells and settles), the pill bursting out of
// the product card after a result, and the flame under the furnace with its flicker.
class alchemy_stage_motion {
public:
    static constexpr double ABSORB_SECONDS = 0.4;
    static constexpr double SWELL_END = 0.56;
    static constexpr double PILL_RISE = 0.6;
    static constexpr double PILL_FADE = 0.3;
    static constexpr double PILL_SETTLE = 0.25;

    explicit alchemy_stage_motion(alchemy_stage* stage) : _stage(stage) {}

    // Flies the given herb cards from where they stand now.
    void start_absorb(const QList<int>& cards);
    void stop_absorb();
    bool absorbing() const { return _absorb_running; }
    void burst_pill(bool waste);
    void stop_pill();
    bool pill_running() const { return _pill_running; }
    // One frame; true when the flight of the cards has just ended.
    bool advance(double dt_seconds);

    // The flame eases towards target; flicker_time is the panel's flicker clock.
    void step_flame(double dt_seconds, double target, double flicker_time);
    void reset_flame();
    double flame_level() const { return _flame_level; }

private:
    void _place_absorb();
    void _place_pill();

    alchemy_stage* _stage;
    QList<int> _cards;
    QList<QRect> _from;
    double _absorb_time = 0.0;
    bool _absorb_running = false;
    bool _swelling = false;
    double _pill_time = 0.0;
    bool _pill_running = false;
    bool _pill_waste = false;
    double _flame_level = 0.0;
};
