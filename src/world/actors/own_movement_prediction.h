#pragma once

#include "client/world_stream/world_heading.h"
#include "world/actors/movement_history.h"
#include "world/map/obstacle_grid.h"
#include "world/world_units.h"

#include <QJsonObject>
#include <QPointF>
#include <QString>
#include <functional>

class OwnMovementBody;

// The own character's movement while the player steers it directly: a fixed-step
// simulation at 20 steps a second of the movement the server applies (32 headings,
// 4 speed steps, obstacles grown by the character's radius, sliding along walls, dodges),
// each change of input sent as a movement command stamped with its client tick, and
// reconciliation against the server's acknowledgements by replaying the inputs since the
// acknowledged tick. The drawn position lags one step behind the simulation and carries a
// fading visual error, so corrections never jump on screen. The world actor owns one and
// runs it every frame; it knows no widget and no scene.
class OwnMovementPrediction {
public:
    // kind ("steer" or "dodge"), heading, speed, client tick -> command sequence, 0 when
    // nothing was sent: the world stream's send_move.
    using MoveSender = std::function<qint64(const QString& kind, int heading, int speed, qint64 client_tick)>;

    struct Quantized {
        int heading = 0;
        int speed = 0;  // 0 is standing
        bool operator==(const Quantized&) const = default;
    };

    static constexpr double ACTOR_RADIUS = ObstacleGrid::ACTOR_RADIUS;
    static constexpr double CELL_SIZE = ObstacleGrid::CELL_SIZE;
    static constexpr double SIM_DT = 0.05;
    static constexpr int HEADINGS = WorldHeading::HEADINGS;
    static constexpr int SPEED_STEPS = WorldHeading::SPEED_STEPS;
    static constexpr int SEND_EVERY = 2;
    static constexpr int KEEPALIVE = 10;
    static constexpr double PREDICT_SNAP = 240.0;
    static constexpr double SYNC_EPSILON = 0.35;
    static constexpr int HISTORY = MovementHistory::SLOTS;
    static constexpr double DODGE_DISTANCE = 200.0;
    static constexpr int DODGE_TICKS = 5;
    static constexpr int STOP_CONFIRM_LIMIT = 40;
    // Longest frame time simulated at once, so a stall brings no burst of steps.
    static constexpr double MAX_FRAME_TIME = 0.25;
    // Frames without acknowledgement correct only errors larger than this.
    static constexpr double LEGACY_CORRECTION = 96.0;
    static constexpr double DEFAULT_MOVE_SPEED = 160.0;

    static Quantized quantize(QPointF direction);
    static QPointF heading_vector(int heading, int speed) { return WorldHeading::heading_vector(heading, speed); }
    static QPointF project(QPointF logical) { return world_units::project(logical); }
    static QPointF unproject(QPointF drawn) { return world_units::unproject(drawn); }

    // The body must outlive the prediction (the actor owns both).
    explicit OwnMovementPrediction(OwnMovementBody& body);

    void set_move_sender(MoveSender sender) { _move_sender = std::move(sender); }
    // Builds the obstacle grid from the map record of the current map instance.
    void configure_prediction(const QJsonObject& map);

    void predict(QPointF direction);
    void predict_dodge(QPointF direction);
    bool dodging() const { return _dodge_left > 0 || _dodge_requested; }
    bool walkable(QPointF point) const { return _grid.walkable(point); }

    void reconcile_move(qint64 move_tick, qint64 move_sequence, QPointF server_position);
    void reconcile_legacy(QPointF server_position);

    // Runs the steps the frame time brings; while predicting it places the body and answers
    // the drawn motion of the frame (for the walk animation), else zero.
    QPointF sim_frame(double frame_seconds);

    bool predicting() const { return _predicting; }
    qint64 tick() const { return _tick; }
    Quantized command_in_force() const { return {_heading, _speed}; }
    QPointF simulated_position() const { return _simulated; }
    QPointF server_position() const { return _server_position; }
    QPointF visual_error() const { return _visual_error; }

private:
    void _sim_step();
    bool _take_dodge(qint64 tick);
    void _steer(qint64 tick, const Quantized& want);
    QPointF _advance(QPointF from, qint64 tick) const;
    qint64 _send_move(const QString& kind, int heading, int speed, qint64 tick);
    void _begin_prediction(qint64 tick);
    void _end_prediction();
    double _facing() const;
    double _move_speed() const;

    OwnMovementBody& _body;
    MoveSender _move_sender;
    ObstacleGrid _grid;
    MovementHistory _history;
    QPointF _input;
    bool _dodge_requested = false;
    QPointF _dodge_direction;
    bool _predicting = false;
    qint64 _tick = 1;
    double _accumulator = 0.0;
    QPointF _simulated;
    QPointF _previous;
    int _heading = 0;
    int _speed = 0;
    qint64 _last_send = -1000;
    qint64 _stop_sequence = 0;
    qint64 _stop_tick = 0;
    int _stop_wait = 0;
    int _dodge_left = 0;
    int _dodge_heading = 0;
    QPointF _visual_error;
    QPointF _server_position;
    qint64 _sent_sequence = 0;
    qint64 _local_sequence = 0;
};
