/*
 * Compares each brewing status with the stored one and with remembered run keys, so that a
 * repeated status does not announce the same result again. Separate keys tell apart the run on
 * show, the run whose result was announced and the run whose result was dismissed.
 */
#include "features/cultivation/alchemy_brewing.h"

#include "core/json_helpers.h"

QString alchemy_brewing::run_key(const QJsonObject& status)
{
    return json::text(status, "recipe") + ':' + QString::number(json::integer(status, "started"));
}

alchemy_brewing::Update alchemy_brewing::take_status(const QJsonObject& status, bool built, double now_ms)
{
    Update update;
    // Only the first empty status after a run gets past here, as _live still holds that run; later
    // ones merely close the view once the result window has passed.
    if (status.isEmpty() && _live.isEmpty()) {
        update.leave = _view && now_ms >= _result_until;
        return update;
    }
    // Stored before the checks below, as has_result reads _live rather than the argument.
    _live = status;
    if (!built) {
        return update;
    }
    if (status.isEmpty()) {
        _pending_until = 0.0;
        update.kind = Update::ended;
        update.leave = now_ms >= _result_until;
        return update;
    }
    const bool result = has_result();
    const QString key = run_key(status);
    if (result && key == _dismissed_key) {
        update.kind = Update::dismissed;
        update.leave = true;
        return update;
    }
    update.kind = Update::running;
    if (key != _live_key) {
        _live_key = key;
        _result_until = 0.0;
        _pending_until = 0.0;
        update.new_run = true;
    }
    if (result && _result_key != key) {
        _result_key = key;
        update.new_result = true;
    }
    return update;
}

bool alchemy_brewing::set_view(bool on)
{
    if (on == _view) {
        return false;
    }
    _view = on;
    if (!on) {
        // With the key forgotten, the next status of the same run counts as a new run again.
        _live_key.clear();
        _result_until = 0.0;
    }
    return true;
}

void alchemy_brewing::result_shown(double now_ms)
{
    _result_until = now_ms + RESULT_MSEC;
}

bool alchemy_brewing::accept_result()
{
    _result_until = 0.0;
    const bool result = has_result();
    if (result) {
        _dismissed_key = run_key(_live);
    }
    return _live.isEmpty() || result;
}

void alchemy_brewing::lock_start(double now_ms)
{
    _pending_until = now_ms + START_LOCK_MS;
}

bool alchemy_brewing::lock_expired(double now_ms)
{
    if (_pending_until > 0.0 && now_ms >= _pending_until) {
        _pending_until = 0.0;
        return true;
    }
    return false;
}

bool alchemy_brewing::has_result() const
{
    return !json::object(_live, "result").isEmpty();
}
