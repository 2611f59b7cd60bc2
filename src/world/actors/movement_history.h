#pragma once

#include <QPointF>
#include <QtGlobal>
#include <array>

// The own movement of the last SLOTS simulation steps: for each tick the position at its
// start and the command in force during it, so the steps after an acknowledged tick can
// be replayed from the server's position. Tick t lives in slot t mod SLOTS; the columns
// are allocated once with the owner.
class MovementHistory {
public:
    static constexpr int SLOTS = 128;

    struct Inputs {
        int heading = 0;
        int speed = 0;
        double move_speed = 0.0;
        int dodge = 0;  // dodge heading + 1 on a dodge step, else 0
    };

    bool holds(qint64 tick) const { return _ticks[_slot(tick)] == tick; }
    QPointF position(qint64 tick) const;
    Inputs inputs(qint64 tick) const;

    // A tick new to its slot starts standing, so a replay over it keeps the position.
    void store_position(qint64 tick, QPointF position);
    void store_inputs(qint64 tick, const Inputs& inputs);

private:
    static int _slot(qint64 tick) { return static_cast<int>(((tick % SLOTS) + SLOTS) % SLOTS); }
    void _claim(qint64 tick);

    std::array<qint64, SLOTS> _ticks = _empty_ticks();
    std::array<double, SLOTS> _x{};
    std::array<double, SLOTS> _y{};
    std::array<int, SLOTS> _heading{};
    std::array<int, SLOTS> _speed{};
    std::array<double, SLOTS> _move_speed{};
    std::array<int, SLOTS> _dodge{};

    static std::array<qint64, SLOTS> _empty_ticks()
    {
        std::array<qint64, SLOTS> ticks{};
        ticks.fill(-1);
        return ticks;
    }
};
