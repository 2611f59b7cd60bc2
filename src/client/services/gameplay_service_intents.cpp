/*
 * Carries one game intent from request to outcome. act() and the re-send timer both enter _road(),
 * which refuses the intent or claims _busy and fills _pending; _send() awaits the reply and passes
 * it to _succeeded() or _failed(). _pending outlives a failure with an unconfirmed code, and while
 * it is set the next intent only sets off its re-send. Handlers of the signals emitted on the way
 * may end the run or delete the sender, which is why a QPointer and the generation are checked
 * again between steps.
 */
#include "client/services/gameplay_service.h"

#include "client/services/action_feedback.h"
#include "client/services/gameplay_session.h"
#include "client/services/gameplay_texts.h"
#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/diagnostic_line.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/monotonic_clock.h"

#include <cmath>

// Game intents: one in flight at a time, an unconfirmed one sent again with its id first.

namespace {

constexpr int REQUEST_ID_BYTES = 16;
constexpr qint64 DEFAULT_CAPACITY = 100;

double now_ms()
{
    return MonotonicClock::instance().now_ms();
}

double tenths(double value)
{
    return std::round(value * 10.0) / 10.0;
}

}  // namespace

// Only this entry asks for the focus: _retry() calls _road() directly, so an automatic re-send
// does not take the keyboard from someone typing.
void gameplay_service::act(const QJsonObject& intent)
{
    Q_EMIT input_focus_release_requested();
    _road(intent);
}

void gameplay_service::_road(const QJsonObject& intent)
{
    if (!_current(_generation)) {
        return;
    }
    QString unlock_tip;
    if (_feature_locked(ACTION_FEATURES.value(json::text(intent, "kind")), &unlock_tip)) {
        tip(unlock_tip);
        _refused(intent);
        return;
    }
    if (_busy) {
        tip(BUSY_TIP);
        _refused(intent);
        return;
    }
    // In flight from here on, so that whatever the toasts below set off finds it busy.
    _busy = true;
    // Makes any read already under way stale: _read() sees the changed epoch on return and asks
    // for another read instead of laying an older snapshot over this intent's result.
    ++_snapshot_epoch;
    const bool resend = !_pending.isEmpty();
    if (!resend) {
        _pending = intent;
        // A screen that must know its own request names it; every other intent gets an id here.
        if (json::text(intent, "request_id").isEmpty()) {
            _pending.insert("request_id", json::random_hex(REQUEST_ID_BYTES));
        }
        _retry_count = 0;
    }
    // A copy, because a handler of the signals below may call stop(), which empties _pending.
    const QJsonObject action = _pending;
    const QPointer<gameplay_service> self(this);
    // The ids are equal when _retry() passes _pending itself, and then nothing is refused. With a1
    // pending, a new intent b2 or one without an id differs, so it is reported as failed while a1
    // is sent.
    if (resend && intent.value("request_id") != action.value("request_id")) {
        _refused(intent);  // the unconfirmed intent goes first; this one was not sent
    }
    if (!self) {
        return;
    }
    if (resend) {
        tip(CONFIRMING_TIP);
    } else if (ATTRIBUTE_FEEDBACK_KINDS.contains(json::text(action, "kind"))) {
        Q_EMIT _state->attribute_feedback_reset();
    }
    // stop() clears _busy, so a run ended by a toast handler sends nothing.
    if (self && _busy) {
        _send(action);
    }
}

// Takes the action by value: the coroutine goes on after its caller has returned, when a reference
// could dangle.
QCoro::Task<void> gameplay_service::_send(QJsonObject action)
{
    const QPointer<gameplay_service> self(this);
    const quint64 generation = _generation;
    const double started_ms = now_ms();
    const QJsonObject filter = _state->market_filter;
    // An intent asks for the receipts even while reads go without them: its reply may carry
    // its own, new receipt.
    oversized_parts::Ask ask = _oversized.ask(_wants_market(), filter, started_ms);
    ask.receipts = true;
    const GameRequestResult result = co_await _fitting_request(action, filter, ask, _snapshot_epoch);
    // Leaves _busy untouched on the way out, as it may by now belong to an intent of the next run.
    if (!self || !_current(generation)) {
        co_return;
    }
    // Released before the outcome is handled, so that a handler reached from there can send the
    // next intent.
    _busy = false;
    const double replied_ms = now_ms();
    if (result.ok()) {
        _succeeded(result, filter, started_ms, replied_ms);
    } else {
        _failed(result, started_ms, replied_ms);
    }
}

void gameplay_service::_succeeded(const GameRequestResult& result, const QJsonObject& filter, double started_ms,
                                  double replied_ms)
{
    const QPointer<gameplay_service> self(this);
    const quint64 generation = _generation;
    // Keeps the model alive through the signals below, even if a handler starts the sender with
    // another one.
    const std::shared_ptr<GamePlayerState> state = _state;
    // Both capacities have to be read before apply() overwrites them, as capacity_text() is given
    // the old values next to the new snapshot.
    const qint64 bag_before = json::integer(state->inventory, "capacity", DEFAULT_CAPACITY);
    const qint64 warehouse_before = checked_number::whole_of(state->game.value("warehouse_capacity"), DEFAULT_CAPACITY);
    const QJsonObject completed = _pending;
    // Emptied before any signal goes out; otherwise an intent sent by a handler would be taken for
    // a re-send of the completed one.
    _pending = {};
    _report_sync(result, filter);
    if (!self || !_current(generation)) {
        return;
    }
    apply(result.snapshot, result.section_hashes.value_or(QJsonObject()));
    if (!self || !_current(generation)) {
        return;
    }
    _show_success_tips(completed, result.snapshot, bag_before, warehouse_before);
    if (!self || !_current(generation)) {
        return;
    }
    Q_EMIT state->game_completed();
    if (!self) {
        return;
    }
    _log_action_timing(json::text(completed, "kind"), true, started_ms, replied_ms);
    // Makes up for a refresh() that only set _refresh_pending while the intent was in flight. A
    // filter changed meanwhile needs a read too, since this reply was asked for with the old one.
    if (_current(generation) && (_refresh_pending || state->market_filter != filter)) {
        refresh();
    }
}

void gameplay_service::_show_success_tips(const QJsonObject& completed, const GameSnapshot& data, qint64 bag_before,
                                          qint64 warehouse_before)
{
    const QString kind = json::text(completed, "kind");
    const QJsonObject values = data.to_json();
    // tip() drops empty messages, so these calls need no test of whether the kind has a text.
    tip(action_feedback::success_warning(completed, values));
    tip(action_feedback::SUCCESS_TIPS.value(kind));
    if (kind == "arena_shop" || kind == "arena_attempt") {
        _refresh_arena_board();
    }
    if (kind == "automation") {
        tip(automation_saved_message(data.object("automation")));
    }
    tip(gameplay_texts::capacity_text(completed, values, bag_before, warehouse_before));
    tip(action_feedback::use_success_tip(completed, values));
}

void gameplay_service::_failed(const GameRequestResult& result, double started_ms, double replied_ms)
{
    const QJsonObject action = _pending;
    // Written before _retry_count moves on, so the line carries the count that the failed attempt
    // was sent with.
    _log_action_timing(json::text(action, "kind"), false, started_ms, replied_ms);
    const QString failure = action_feedback::failure(action, result.api);
    const bool held = action_feedback::UNCONFIRMED_CODES.contains(json::text(result.api, "code"));
    const bool first_failure = _retry_count == 0;
    // Failures that find the count at 0, 1 and 2 each arm a re-send after 3000 ms. The fourth
    // finds 3: the intent stays in _pending and goes again only when the next intent arrives.
    const bool retries_left = held && _retry_count < MAX_AUTO_RETRIES;
    if (!held) {
        _pending = {};
    } else if (retries_left) {
        ++_retry_count;
        const quint64 generation = _generation;
        const quint64 serial = ++_retry_serial;
        const QString request_id = json::text(action, "request_id");
        _timers.after(RETRY_DELAY_MS,
                      [this, generation, serial, request_id] { _retry(generation, serial, request_id); });
    }
    const QPointer<gameplay_service> self(this);
    const std::shared_ptr<GamePlayerState> state = _state;
    // Final only when the sender let go of it: one it still holds goes again, by itself or
    // ahead of the next intent.
    Q_EMIT state->game_failed(json::text(action, "request_id"), json::text(action, "kind"), !held);
    if (!self) {
        return;
    }
    // Repeated failures of a held intent stay quiet, so the automatic re-sends do not show the
    // same message each time.
    if (first_failure || !held) {
        tip(failure);
    }
    if (self && held && !retries_left) {
        tip(UNRECOVERED_TIP);
    }
    if (self && _refresh_pending) {
        _refresh_soon();
    }
}

// Reports this intent as finally failed without touching _pending, which may hold a different one
// still waiting for confirmation.
void gameplay_service::_refused(const QJsonObject& intent)
{
    const std::shared_ptr<GamePlayerState> state = _state;
    Q_EMIT state->game_failed(json::text(intent, "request_id"), json::text(intent, "kind"), true);
}

void gameplay_service::_retry(quint64 generation, quint64 serial, const QString& request_id)
{
    // A timer that finds an intent in flight leaves it to that intent's outcome; one armed
    // before a later failure gives way to that failure's own timer.
    if (_current(generation) && serial == _retry_serial && !_busy && json::text(_pending, "request_id") == request_id) {
        _road(_pending);
    }
}

// apply_ms runs up to this call, so the place of the call decides what is measured. Started at
// 1000, replied at 1250 and called at 1262.4 gives request_merge_ms 250 and apply_ms 12.4;
// _failed() calls it first, so there it covers next to nothing.
void gameplay_service::_log_action_timing(const QString& kind, bool ok, double started_ms, double replied_ms) const
{
    if (!TIMED_KINDS.contains(kind)) {
        return;
    }
    DiagnosticLine::write("VT_ACTION_TIMING", {
                                                  {"kind", kind},
                                                  {"ok", ok},
                                                  {"request_merge_ms", tenths(replied_ms - started_ms)},
                                                  {"apply_ms", tenths(now_ms() - replied_ms)},
                                                  {"fps", tenths(_timers.clock().measured_fps())},
                                                  {"retry", _retry_count},
                                              });
}

QString gameplay_service::automation_saved_message(const QJsonObject& values)
{
    return gameplay_texts::automation_saved(values);
}
