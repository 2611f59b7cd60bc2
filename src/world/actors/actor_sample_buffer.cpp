/*
 * Keeps samples in two parallel vectors ordered by time, and a play clock that runs behind the
 * newest. push() adds samples and may move the clock or start buffering; advance() moves the clock
 * each frame and interpolates the point at it.
 */
#include "world/actors/actor_sample_buffer.h"

#include "client/world_stream/server_ticks.h"

#include <QLineF>
#include <algorithm>

namespace {

// Samples that lie further apart than this are a silence, not a broadcast gap.
constexpr double SILENCE = 1.5 * ActorSampleBuffer::BROADCAST_GAP;
// Play time further behind the newest sample than this jumps ahead.
constexpr double CATCH_UP = ActorSampleBuffer::INTERP_DELAY + 0.8;
// Buffering ends once this much is ahead of the play time.
constexpr double BUFFERED = 0.75 * ActorSampleBuffer::INTERP_DELAY;
// Buffering also ends after this many seconds, so a single step with no further samples still
// plays.
constexpr double LONGEST_WAIT = 0.1;
// Samples this far behind the play time are no longer needed.
constexpr double KEEP_BEHIND = 0.05;

}  // namespace

void ActorSampleBuffer::reset(QPointF point, qint64 frame_tick)
{
    _times.clear();
    _points.clear();
    _sample_tick = frame_tick;
    _play_time = double(frame_tick) * server_ticks::SECONDS_PER_TICK;
    _append(_play_time, point);
    _sampled = point;
    _buffering = false;
    _wait = 0.0;
}

void ActorSampleBuffer::push(QPointF point, qint64 frame_tick)
{
    if (_times.empty() || QLineF(_points.back(), point).length() > JUMP_DISTANCE) {
        reset(point, frame_tick);
        return;
    }
    const double newest = _times.back();
    const QPointF newest_point = _points.back();
    double time =
        frame_tick > _sample_tick ? double(frame_tick) * server_ticks::SECONDS_PER_TICK : newest + BROADCAST_GAP;
    // Times must strictly rise for _point_at(), even when a frame brings no newer tick.
    time = std::max(time, newest + MIN_SPACING);
    _sample_tick = std::max(_sample_tick, frame_tick);

    const bool starved = _play_time >= newest - EPSILON;
    const bool silence = time > newest + SILENCE;
    const bool starting = starved && (_times.size() == 1 || silence);
    if (silence) {
        // Repeats the old point just before the new one. With samples at 10.0 and 12.0 the actor
        // stands until 11.9, then moves for 0.1 seconds instead of creeping for two.
        _append(time - BROADCAST_GAP, newest_point);
        if (starved) {
            _play_time = time - BROADCAST_GAP;
        }
    }
    if (starting && point != newest_point) {
        _buffering = true;
        _wait = 0.0;
    }
    _append(time, point);
    // The first sample goes only once the second is old enough too, so the play time normally
    // keeps a sample on either side.
    while (_times.size() > 2 && (int(_times.size()) > MAX_SAMPLES || _times[1] < _play_time - KEEP_BEHIND)) {
        _times.erase(_times.begin());
        _points.erase(_points.begin());
    }
    if (time > _play_time + CATCH_UP) {
        _play_time = time - INTERP_DELAY;
    }
}

QPointF ActorSampleBuffer::advance(double seconds)
{
    if (_times.empty()) {
        return _sampled;
    }
    const double behind = _times.back() - _play_time;
    // Steers the lag towards INTERP_DELAY: 0.2 behind plays at 1.0, 0.4 at 1.5, and 0.1 would give
    // 0.75 but is held at 0.8.
    double rate = std::clamp(1.0 + (behind - INTERP_DELAY) * 2.5, 0.8, 1.8);
    if (_buffering) {
        _wait += seconds;
        if (behind >= BUFFERED || _wait >= LONGEST_WAIT) {
            _buffering = false;
        } else {
            rate = 0.0;
        }
    }
    // Play stops at the newest sample, so motion is never extrapolated.
    _play_time = std::min(_play_time + seconds * rate, _times.back());
    _sampled = _point_at(_play_time);
    return _sampled;
}

double ActorSampleBuffer::lag() const
{
    if (_times.empty() || _play_time >= _times.back() - EPSILON) {
        return 0.0;
    }
    return _times.back() - _play_time;
}

void ActorSampleBuffer::_append(double time, QPointF point)
{
    _times.push_back(time);
    _points.push_back(point);
}

QPointF ActorSampleBuffer::_point_at(double time) const
{
    if (time <= _times.front()) {
        return _points.front();
    }
    // Searches from the newest end for the latest sample not after the time.
    for (size_t later = _times.size() - 1; later > 0; --later) {
        const size_t earlier = later - 1;
        if (_times[earlier] > time) {
            continue;
        }
        const double span = _times[later] - _times[earlier];
        if (span <= 0.0) {
            return _points[later];
        }
        const double t = std::clamp((time - _times[earlier]) / span, 0.0, 1.0);
        return _points[earlier] + (_points[later] - _points[earlier]) * t;
    }
    return _points.front();
}
