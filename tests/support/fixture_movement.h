#pragma once

#include "world/map/obstacle_grid.h"

#include <QJsonObject>
#include <QPointF>
#include <optional>

// The server's side of one character's directly steered movement in the fixture world:
// "steer" and "dodge" commands take effect at the client tick they carry, and the
// character moves by the rules the client predicts (headings, speed steps, move speed,
// dodges, sliding along grown obstacles), so tests can check that both ends agree.
class FixtureMovement {
public:
    // What a world frame tells the client: the position at the start of move_tick, and
    // the last movement command applied.
    struct Report {
        qint64 move_tick = 0;
        qint64 move_seq = 0;
        QPointF position;
    };

    void configure(const QJsonObject& map, double move_speed);
    // A walk or a new map: standing there, nothing to report.
    void place(QPointF position);
    // Applies a movement command and answers its acknowledgement.
    Report apply(const QJsonObject& command);
    // One step of the world's clock. Standing (or dodging) the character's position is
    // known for the ticks after the last command, so those are reported for a while; a
    // moving character is reported with each command.
    std::optional<Report> step();

private:
    QPointF _advance(QPointF from, qint64 from_tick, qint64 to_tick, int& dodge_left) const;

    ObstacleGrid _grid;
    double _move_speed = 160.0;
    QPointF _position;  // at the start of _tick
    qint64 _tick = 0;   // client tick of the last command
    qint64 _sequence = 0;
    int _heading = 0;
    int _speed = 0;
    int _dodge_left = 0;
    int _dodge_heading = 0;
    int _steps_since = 0;
    bool _reporting = false;
};
