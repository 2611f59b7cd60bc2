/*
 * Runs the own character in fixed steps ahead of the server and corrects it when acknowledgements
 * arrive. Each frame feeds an accumulator; each step takes a waiting dodge, sends a changed
 * command, records the inputs in force and advances the position from that record. Reconciliation
 * rewinds to the acknowledged tick and replays the same records, so both paths share `_advance`.
 * What a correction moves is put into a visual error that fades over the following frames. While
 * not predicting, the simulation sits on the last server position and leaves the body alone.
 */
#include "world/actors/own_movement_prediction.h"

#include "core/json_helpers.h"
#include "core/plane_vector.h"
#include "world/actors/own_movement_body.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double HEADING_ANGLE = 2.0 * std::numbers::pi / OwnMovementPrediction::HEADINGS;
// A visual error shorter than this is gone.
constexpr double VISUAL_ERROR_FLOOR = 0.02;
constexpr double VISUAL_ERROR_DECAY = 10.0;
constexpr double DODGE_DIRECTION_FLOOR = 0.01;
constexpr double STANDING_LENGTH = 0.05;

// The heading nearest to a direction, rounding half away from zero.
int heading_of(QPointF direction)
{
    // `atan2` gives negative angles for half the circle, so the remainder is wrapped: with 32
    // headings, direction (0, -1) rounds to -8 and becomes 24.
    const long heading = std::lround(std::atan2(direction.y(), direction.x()) / HEADING_ANGLE);
    return static_cast<int>(((heading % OwnMovementPrediction::HEADINGS) + OwnMovementPrediction::HEADINGS) %
                            OwnMovementPrediction::HEADINGS);
}

QPointF unit_at(double angle)
{
    return {std::cos(angle), std::sin(angle)};
}

}  // namespace

OwnMovementPrediction::Quantized OwnMovementPrediction::quantize(QPointF direction)
{
    const double cut = std::min(plane_vector::length(direction), 1.0);
    if (!(cut >= STANDING_LENGTH)) {  // also a direction that is no number
        return {};
    }
    // A direction just past the standing threshold would round to speed 0, so it is raised to 1.
    // With 4 steps, length 0.05 gives 1 and 0.6 gives 2.
    const int speed = static_cast<int>(std::clamp(std::lround(cut * SPEED_STEPS), 1L, long(SPEED_STEPS)));
    return {heading_of(direction), speed};
}

OwnMovementPrediction::OwnMovementPrediction(OwnMovementBody& body) : _body(body) {}

void OwnMovementPrediction::configure_prediction(const QJsonObject& map)
{
    _grid.configure(map);
}

void OwnMovementPrediction::predict(QPointF direction)
{
    const double size = plane_vector::length(direction);
    _input = size > 1.0 ? direction / size : direction;
}

void OwnMovementPrediction::predict_dodge(QPointF direction)
{
    _dodge_requested = true;
    _dodge_direction = direction;
}

double OwnMovementPrediction::_facing() const
{
    return json::number(_body.entity(), "facing");
}

double OwnMovementPrediction::_move_speed() const
{
    const QJsonObject attributes = json::object(_body.entity(), "attributes");
    return std::clamp(json::number(attributes, "move_speed", DEFAULT_MOVE_SPEED), 1.0, 400.0);
}

QPointF OwnMovementPrediction::sim_frame(double frame_seconds)
{
    // Time left over from the last frame is kept, so the step rate does not depend on the frame
    // rate.
    _accumulator += std::clamp(frame_seconds, 0.0, MAX_FRAME_TIME);
    while (_accumulator >= SIM_DT) {
        _accumulator -= SIM_DT;
        _sim_step();
    }
    // Checked after the loop, because a step may have begun or ended the prediction.
    if (!_predicting) {
        return {};
    }
    // The decay depends on elapsed time, not on the number of frames: after 0.1 seconds about 37
    // percent of the error is left.
    _visual_error *= std::exp(-VISUAL_ERROR_DECAY * std::max(0.0, frame_seconds));
    if (plane_vector::length(_visual_error) < VISUAL_ERROR_FLOOR) {
        _visual_error = {};
    }
    const double alpha = std::clamp(_accumulator / SIM_DT, 0.0, 1.0);
    const QPointF drawn = project(_previous + (_simulated - _previous) * alpha + _visual_error);
    // The motion has to be taken before the body is moved, or it would be zero.
    const QPointF motion = drawn - _body.drawn_position();
    _body.set_drawn_position(drawn);
    return motion;
}

void OwnMovementPrediction::_sim_step()
{
    const qint64 k = _tick;
    const Quantized want = quantize(_input);
    const bool dodge_starts = _take_dodge(k);
    if (!_predicting) {
        if (want.speed == 0 && !dodge_starts) {
            // Standing still follows the server, and the tick runs on because commands are stamped
            // with it.
            _simulated = _previous = _server_position;
            _history.store_position(k, _server_position);
            _history.store_position(k + 1, _server_position);
            _tick = k + 1;
            return;
        }
        _begin_prediction(k);
    }
    if (dodge_starts) {
        _dodge_left = DODGE_TICKS;
        if (want.speed == 0 && _speed == 0) {
            // A dodge from standing is confirmed like a stop at its last step.
            _stop_sequence = std::max(_stop_sequence, _sent_sequence);
            // The dodge covers ticks k to k + 4, so only an acknowledged tick from k + 5 on, whose
            // position includes the whole dodge, can end the prediction.
            _stop_tick = k + DODGE_TICKS - 1;
            _stop_wait = 0;
        }
    }
    _steer(k, want);
    // Must come after steering and before `_advance`, which reads this record instead of the live
    // fields.
    _history.store_inputs(k, {_heading, _speed, _move_speed(), _dodge_left > 0 ? _dodge_heading + 1 : 0});
    if (_dodge_left > 0) {
        --_dodge_left;
        _body.set_facing(std::remainder(_dodge_heading * HEADING_ANGLE, 2.0 * std::numbers::pi));
    } else if (_speed > 0) {
        _body.set_facing(_heading * HEADING_ANGLE);
    }
    _previous = _simulated;
    _simulated = _advance(_simulated, k);
    _tick = k + 1;
    _history.store_position(_tick, _simulated);
    // Gives up waiting for a confirmed stop after 41 standing steps, about two seconds. This also
    // ends a prediction whose first command was never sent.
    if (_speed == 0 && _dodge_left == 0 && ++_stop_wait > STOP_CONFIRM_LIMIT) {
        _end_prediction();
    }
}

// Takes a requested dodge; true when its command went out, so the dodge starts this step.
bool OwnMovementPrediction::_take_dodge(qint64 tick)
{
    if (!_dodge_requested) {
        return false;
    }
    // Cleared before sending, so a dodge that could not be sent is dropped and not tried again on
    // a later step.
    _dodge_requested = false;
    const QPointF direction =
        plane_vector::length(_dodge_direction) > DODGE_DIRECTION_FLOOR ? _dodge_direction : unit_at(_facing());
    const int heading = heading_of(direction);
    if (_send_move("dodge", heading, 0, tick) == 0) {
        return false;
    }
    _dodge_heading = heading;
    return true;
}

void OwnMovementPrediction::_steer(qint64 tick, const Quantized& want)
{
    // The fields change only once a command went out. A turn held back or a failed send therefore
    // still differs from the wanted command and is tried again on the next step.
    const Quantized in_force{_heading, _speed};
    if (want != in_force && (want.speed != 0 || _speed != 0)) {
        // Starts and stops go out at once; turns at most every SEND_EVERY steps.
        if (want.speed != 0 && _speed != 0 && tick - _last_send < SEND_EVERY) {
            return;
        }
        const qint64 sequence = _send_move("steer", want.heading, want.speed, tick);
        if (sequence == 0) {
            return;
        }
        _heading = want.heading;
        _speed = want.speed;
        _last_send = tick;
        if (want.speed == 0) {
            _stop_sequence = sequence;
            _stop_tick = tick;
            _stop_wait = 0;
        }
    } else if (want == in_force && _speed > 0 && tick - _last_send >= KEEPALIVE) {
        if (_send_move("steer", _heading, _speed, tick) != 0) {
            _last_send = tick;
        }
    }
}

// A dodge overrides steering and covers 200 / 5 = 40 units a step. A walk uses the move speed
// recorded for that tick, so a later change of the attribute does not alter a replay.
QPointF OwnMovementPrediction::_advance(QPointF from, qint64 tick) const
{
    const MovementHistory::Inputs inputs = _history.inputs(tick);
    if (inputs.dodge > 0) {
        return _grid.slide_step(from, unit_at((inputs.dodge - 1) * HEADING_ANGLE), DODGE_DISTANCE / DODGE_TICKS);
    }
    if (inputs.speed == 0) {
        return from;
    }
    return _grid.slide_step(from, heading_vector(inputs.heading, inputs.speed), inputs.move_speed * SIM_DT);
}

qint64 OwnMovementPrediction::_send_move(const QString& kind, int heading, int speed, qint64 tick)
{
    // Without a sender, commands are numbered locally, so the prediction runs the same with no
    // stream attached.
    const qint64 sequence = _move_sender ? _move_sender(kind, heading, speed, tick) : ++_local_sequence;
    if (sequence > 0) {
        _sent_sequence = sequence;
    }
    return sequence;
}

void OwnMovementPrediction::_begin_prediction(qint64 tick)
{
    _predicting = true;
    _simulated = _previous = _server_position;
    // The preceding standing step may have stored an older server position for this tick.
    _history.store_position(tick, _server_position);
    // Start from where the actor is drawn, unless that is too far to glide.
    const QPointF error = unproject(_body.drawn_position()) - _server_position;
    _visual_error = plane_vector::length(error) > PREDICT_SNAP ? QPointF() : error;
    _body.prediction_began();
    // Zero keeps acknowledgements from ending the prediction until a stop or a standing dodge sets
    // it.
    _stop_sequence = 0;
    _stop_wait = 0;
}

void OwnMovementPrediction::_end_prediction()
{
    _predicting = false;
    _stop_wait = 0;
    _body.prediction_ended(project(_server_position));
    _visual_error = {};
}

void OwnMovementPrediction::reconcile_move(qint64 move_tick, qint64 move_sequence, QPointF server_position)
{
    _server_position = server_position;
    // The server position above is kept even when the tick is unusable. Usable ticks lie before
    // the current one and still have their slot in the ring.
    if (!_predicting || move_tick >= _tick || move_tick <= _tick - (HISTORY - 1) || !_history.holds(move_tick)) {
        return;
    }
    const QPointF error = server_position - _history.position(move_tick);
    if (plane_vector::length(error) > SYNC_EPSILON) {
        _history.store_position(move_tick, server_position);
        QPointF replayed = server_position;
        QPointF before_last = server_position;
        // With the current tick at 20 and tick 17 acknowledged, steps 17, 18 and 19 are replayed
        // and positions 18 to 20 rewritten.
        for (qint64 step = move_tick; step < _tick; ++step) {
            before_last = replayed;
            replayed = _advance(replayed, step);
            _history.store_position(step + 1, replayed);
        }
        const QPointF old_simulated = _simulated;
        _previous = before_last;
        _simulated = replayed;
        // A large error is taken at once; a smaller one fades in from where the actor stands.
        _visual_error =
            plane_vector::length(error) > PREDICT_SNAP ? QPointF() : _visual_error + old_simulated - _simulated;
    }
    // Runs without a correction too. The server must have seen the stop command and be past its
    // tick, otherwise its position could still lie short of the predicted end.
    if (_speed == 0 && _dodge_left == 0 && _stop_sequence > 0 && move_sequence >= _stop_sequence &&
        move_tick > _stop_tick) {
        _end_prediction();
    }
}

void OwnMovementPrediction::reconcile_legacy(QPointF server_position)
{
    _server_position = server_position;
    if (!_predicting || plane_vector::length(server_position - _simulated) <= LEGACY_CORRECTION) {
        return;
    }
    // With no tick to replay from, the simulation jumps to the server position, and the visual
    // error takes up the jump so the drawn position glides there.
    const QPointF old_simulated = _simulated;
    _simulated = _previous = server_position;
    _history.store_position(_tick, server_position);
    _visual_error -= server_position - old_simulated;
}
