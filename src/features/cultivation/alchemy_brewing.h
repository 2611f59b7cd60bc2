#pragma once

#include <QJsonObject>
#include <QString>

// The brewing states of the alchemy panel: the run the server reports, whether the brew view is
// on, how long a result stays on show, the runs the player has dismissed and the lock after 开炉.
// Times are milliseconds of the monotonic clock, given by the caller; this class draws nothing
// and tells the panel which transition a status or a press makes, the panel moving its views.
class alchemy_brewing {
public:
    static constexpr double RESULT_MSEC = 4000.0;
    static constexpr double START_LOCK_MS = 3000.0;

    // What a brewing status asks of the panel.
    struct Update {
        enum Kind {
            none,       // nothing to show (no run, or the views are not built yet)
            ended,      // the run is over: refresh, leaving the brew view unless `leave` is false
            dismissed,  // the run's result was accepted already: leave the brew view
            running,    // a run or its result: the brew view shows it
        };
        Kind kind = none;
        // With none or ended: the brew view goes (the result's window has closed).
        bool leave = false;
        // With running: a run not seen before, whose selection the panel adopts.
        bool new_run = false;
        // With running: the run's result arrived now; the panel shows it, then calls result_shown.
        bool new_result = false;
    };

    // A run's identity: its recipe and start.
    static QString run_key(const QJsonObject& status);

    // Takes the brewing status of a world frame (empty: no run); `built` whether the panel's
    // views exist.
    Update take_status(const QJsonObject& status, bool built, double now_ms);
    // The brew view goes on or off; false when it already was so. Turning it off forgets the
    // run shown and its result window.
    bool set_view(bool on);
    // A result went on show now.
    void result_shown(double now_ms);
    // 收下 on the result card: the run's result is dismissed; true when the brew view goes.
    bool accept_result();
    // 开炉 was sent: the start stays locked until a run arrives or the lock runs out.
    void lock_start(double now_ms);
    // Once per frame; true when the start lock has just run out.
    bool lock_expired(double now_ms);

    bool view() const { return _view; }
    // A run in progress: a status without a result.
    bool running() const { return !_live.isEmpty() && !has_result(); }
    bool has_result() const;
    bool start_locked() const { return _pending_until > 0.0; }
    const QJsonObject& live() const { return _live; }

private:
    bool _view = false;
    double _pending_until = 0.0;
    QJsonObject _live;
    QString _live_key;
    QString _result_key;
    QString _dismissed_key;
    double _result_until = 0.0;
};
