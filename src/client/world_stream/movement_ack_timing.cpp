/*
 * Pairs the send time of each numbered movement command with the frame that acknowledges it.
 * `record_send` stores the time, `frame_accepted` turns each record covered by the ack into a
 * wait, and `_add_wait` feeds that wait to the report window and to the smoothed and lowest
 * values. `reset_connection` must run before a new connection's numbers are recorded; it keeps the
 * smoothed and recent waits.
 */
#include "client/world_stream/movement_ack_timing.h"

#include <algorithm>
#include <cmath>

void MovementAckTiming::reset_connection(double now_ms)
{
    _sent.clear();
    _window.clear();
    _window_start_ms = now_ms;
    _previous_frame_ms.reset();
    _largest_gap_ms = 0.0;
}

void MovementAckTiming::record_send(qint64 sequence, double now_ms)
{
    // The map is ordered by sequence, so a full store gives up its lowest number.
    if (static_cast<int>(_sent.size()) >= MAX_SEND_RECORDS) {
        _sent.erase(_sent.begin());
    }
    _sent[sequence] = now_ms;
}

std::optional<QJsonObject> MovementAckTiming::frame_accepted(qint64 ack, double now_ms, double fps)
{
    if (_previous_frame_ms) {
        _largest_gap_ms = std::max(_largest_gap_ms, now_ms - *_previous_frame_ms);
    }
    _previous_frame_ms = now_ms;
    // An ack covers every number up to it: with 5, 6 and 8 recorded, ack 7 yields two waits and
    // leaves 8.
    for (auto record = _sent.begin(); record != _sent.end() && record->first <= ack;) {
        _add_wait(now_ms - record->second);
        record = _sent.erase(record);
    }
    if (now_ms - _window_start_ms < WINDOW_MS) {
        return std::nullopt;
    }
    std::optional<QJsonObject> report;
    if (!_window.isEmpty()) {
        report = _report(fps);
    }
    _window.clear();
    _largest_gap_ms = 0.0;
    _window_start_ms = now_ms;
    return report;
}

void MovementAckTiming::_add_wait(double wait_ms)
{
    if (_window.size() < MAX_WINDOW_SAMPLES) {
        _window << wait_ms;
    }
    // The smoothed and recent values are capped so one hiccup cannot inflate the lag.
    const double capped = std::min(wait_ms, WAIT_CAP_MS);
    // From 150, a wait of 900 counts as 600 and gives 150 + 450 * 0.15 = 217.5.
    _ack_ms += (capped - _ack_ms) * SMOOTHING;
    _recent.push_back(capped);
    if (static_cast<int>(_recent.size()) > RECENT_WAITS) {
        _recent.pop_front();
    }
    _ack_min_ms = *std::min_element(_recent.begin(), _recent.end());
}

QJsonObject MovementAckTiming::_report(double fps)
{
    std::sort(_window.begin(), _window.end());
    const qsizetype n = _window.size();
    // Needs at least one sample. Ten samples give ceil(9.5) - 1 = 9, the largest.
    const qsizetype p95 = std::min<qsizetype>(n - 1, static_cast<qsizetype>(std::ceil(0.95 * n)) - 1);
    return {
        {"samples", static_cast<qint64>(n)},
        {"ack_p50_ms", _window.at(n / 2)},
        {"ack_p95_ms", _window.at(p95)},
        {"frame_gap_max_ms", _largest_gap_ms},
        {"fps", fps},
    };
}
