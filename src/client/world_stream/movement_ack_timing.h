#pragma once

#include <QJsonObject>
#include <QList>
#include <deque>
#include <map>
#include <optional>

// How long the server takes to acknowledge the own movement commands: a smoothed wait and
// the lowest recent wait (the movement prediction's lag), and every 10 s one
// VT_MOVEMENT_TIMING report with the percentiles of the window. Every store is bounded.
class MovementAckTiming {
public:
    static constexpr int MAX_SEND_RECORDS = 128;
    static constexpr int MAX_WINDOW_SAMPLES = 256;
    static constexpr int RECENT_WAITS = 40;
    static constexpr double WAIT_CAP_MS = 600.0;
    static constexpr double WINDOW_MS = 10000.0;
    static constexpr double SMOOTHING = 0.15;

    double movement_ack_ms() const { return _ack_ms; }
    double movement_ack_min_ms() const { return _ack_min_ms; }

    // A new connection: its command numbers start again, so earlier records mean nothing.
    void reset_connection(double now_ms);
    void record_send(qint64 sequence, double now_ms);
    // An accepted frame acknowledging commands up to ack. When it closes a window that
    // holds samples, the fields of the window's timing line (fps is reported as given).
    std::optional<QJsonObject> frame_accepted(qint64 ack, double now_ms, double fps);

private:
    void _add_wait(double wait_ms);
    QJsonObject _report(double fps);

    double _ack_ms = 150.0;
    double _ack_min_ms = -1.0;
    std::map<qint64, double> _sent;  // command sequence -> send time
    QList<double> _window;
    std::deque<double> _recent;
    double _window_start_ms = 0.0;
    std::optional<double> _previous_frame_ms;
    double _largest_gap_ms = 0.0;
};
