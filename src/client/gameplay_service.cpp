/*
 * Carries the player's intents to the game session, folds the replies into the shared player state
 * and spreads world stream payloads into that same state. An intent passes through act, _road and
 * _send and ends in _succeeded or _failed, with one action in flight at a time and reads waiting
 * for it. _pending keeps an action whose outcome is unknown, and it is sent again before a new
 * intent is taken. start opens a run, and stop ends it by raising _generation, which waiting
 * coroutines and timers compare when they wake. Emitted signals may stop or delete the service,
 * hence the repeated QPointer and _current checks.
 */
#include "client/gameplay_service.h"

#include "client/action_feedback.h"
#include "client/feature_unlocks.h"
#include "client/game_player_state.h"
#include "client/game_settings.h"
#include "client/game_sync_cache.h"
#include "client/game_world_stream.h"
#include "client/gameplay_session.h"
#include "client/gameplay_texts.h"
#include "core/diagnostic_line.h"
#include "core/frame_clock.h"
#include "core/game_view_groups.h"
#include "core/json_helpers.h"
#include "core/monotonic_clock.h"

#include <array>
#include <cmath>

namespace {

constexpr int REQUEST_ID_BYTES = 16;
// Stands in for a bag or warehouse capacity that the state does not hold when _succeeded notes the
// sizes before an action.
constexpr qint64 DEFAULT_CAPACITY = 100;

// _wants_market compares the whole object with the state's filter, so a difference in a single key
// counts as the market being in use.
const QJsonObject DEFAULT_MARKET_FILTER{{"page", 0}, {"query", ""}, {"category", 0}, {"order", 0}};

double now_ms()
{
    return MonotonicClock::instance().now_ms();
}

// Keeps one decimal for the timing log: 12.36 becomes 123.6, rounds to 124 and is returned as
// 12.4.
double tenths(double value)
{
    return std::round(value * 10.0) / 10.0;
}

// Only a JSON true counts. A missing key, null, the number 1 or the string "true" all read as
// false.
bool flag_set(const QJsonObject& data, const QString& key)
{
    const QJsonValue value = data.value(key);
    return value.isBool() && value.toBool();
}

}  // namespace

// Maps an action kind to the feature that must be unlocked for it. A kind without an entry yields
// an empty string, which _feature_locked treats as not locked.
const QHash<QString, QString> gameplay_service::ACTION_FEATURES{
    {"list", feature_unlocks::MARKET},
    {"buy", feature_unlocks::MARKET},
    {"reforge_roll", feature_unlocks::REFORGE},
    {"reforge_accept", feature_unlocks::REFORGE},
    {"reforge_keep", feature_unlocks::REFORGE},
    {"refine", feature_unlocks::REFORGE},
    {"reforge_effect", feature_unlocks::REFORGE},
    {"loadout_apply", feature_unlocks::LOADOUT},
};

const QHash<QString, QString> gameplay_service::SOCIAL_FEATURES{
    {"treasure_locate", feature_unlocks::TREASURE},
    {"alchemy_start", feature_unlocks::ALCHEMY},
};

// For these kinds _road emits attribute_feedback_reset before a first send; a resend of the same
// action does not emit it again.
const QSet<QString> gameplay_service::ATTRIBUTE_FEEDBACK_KINDS{
    "equip", "unequip", "equip_best", "unequip_all", "upgrade", "reforge_accept",
    "use", "open", "title_equip", "title_unequip", "loadout_apply", "arena_shop",
};

const QSet<QString> gameplay_service::TIMED_KINDS{"equip", "unequip", "equip_best", "unequip_all"};

// Failures with these codes leave the action in _pending, to be sent again under the same request
// id. Any other code is final and drops the action.
const QSet<QString> gameplay_service::RETRY_CODES{"NETWORK_ERROR", "INTERNAL_ERROR", "SERVER_ERROR", "CLIENT_ERROR"};

const QString gameplay_service::BUSY_TIP = QStringLiteral("操作正在处理，请稍候");
const QString gameplay_service::CONFIRMING_TIP = QStringLiteral("正在确认上一笔操作，请稍后再进行新操作");
const QString gameplay_service::UNRECOVERED_TIP = QStringLiteral("网络尚未恢复；下次操作将先确认上一笔结果");

gameplay_service::gameplay_service(QObject* parent, FrameClock* clock) : QObject(parent), _timers(this, clock) {}

gameplay_service::~gameplay_service()
{
    stop();
}

// --- run ---------------------------------------------------------------------------------

void gameplay_service::start(std::shared_ptr<GamePlayerState> state, GameplaySession* session,
                             GameWorldStream* stream)
{
    // Ends an earlier run first, so its connections, timers and pending action cannot carry over
    // into the new one.
    stop();
    _state = std::move(state);
    _session = session;
    // The session is handed over as an interface; its QObject side is what _current tests before
    // it touches _session. A session that is not a QObject leaves the service inactive.
    _session_object = dynamic_cast<QObject*>(session);
    _stream = stream;
    if (!_state || !_session_object) {
        return;
    }
    // Remembered for the whole run: once the session reports another context, _current fails and
    // late replies are dropped.
    _context = _session->character_context();
    // Must be set before the calls below, because _sync_dps and refresh both return at once while
    // the service is inactive.
    _active = true;
    _connect_run();
    _sync_dps();
    _arm_periodic(_generation);
    refresh();
}

// Brings the service back to its idle condition. It may be called repeatedly and also runs from
// start and the destructor. The state, session and stream pointers stay set, so _active and
// _generation are what keep later calls from using them.
void gameplay_service::stop()
{
    _dps_requested.clear();
    for (const QMetaObject::Connection& connection : std::as_const(_connections)) {
        disconnect(connection);
    }
    _connections.clear();
    _active = false;
    // Coroutines still waiting for a reply compare their saved number with this one and leave
    // without touching anything.
    ++_generation;
    ++_leaderboard_epoch;
    ++_snapshot_epoch;
    _timers.clear();
    // Both flags have to be cleared here, since an abandoned _send or _read returns before the
    // line that would clear its own flag.
    _busy = false;
    _refreshing = false;
    _pending = {};
    _retry_count = 0;
    _loot_seen.clear();
    _acquisition_seen.clear();
    // A delayed refresh from the ended run will not reset its flag either; left set, it would
    // block _refresh_later throughout the next run.
    _refresh_pending = false;
    _market_refresh_pending = false;
    _loot_refresh_pending = false;
}

// Every connection is collected in _connections, which lets stop cut exactly these. The stream and
// the settings are optional, and the run works without their signals.
void gameplay_service::_connect_run()
{
    GamePlayerState* state = _state.get();
    _connections << connect(state, &GamePlayerState::game_requested, this, &gameplay_service::act)
                 << connect(state, &GamePlayerState::leaderboard_requested, this,
                            &gameplay_service::request_leaderboard)
                 << connect(state, &GamePlayerState::refresh_requested, this, &gameplay_service::refresh)
                 << connect(state, &GamePlayerState::social_requested, this, &gameplay_service::_send_social);
    if (_stream) {
        _connections << connect(_stream, &GameWorldStream::social_received, this, &gameplay_service::receive_social)
                     << connect(_stream, &GameWorldStream::frame_received, this,
                                &gameplay_service::_statistics_frame);
    }
    if (GameSettings* settings = GameSettings::instance()) {
        _connections << connect(settings, &GameSettings::changed, this, &gameplay_service::_sync_dps);
    }
}

// Tells whether a run started under this generation still belongs to the character now in the
// session. The pointers are tested before they are followed, so the order of the conditions
// matters. Callers save _generation before a wait or a signal and pass it in afterwards.
bool gameplay_service::_current(quint64 generation) const
{
    return _active && generation == _generation && _session_object && _state && _session->has_character() &&
           _session->character_context() == _context && _state->character_id == _session->character_id();
}

// Writes unlock_tip only when it returns true. An empty feature name, as looked up for an unlisted
// action, is never locked.
bool gameplay_service::_feature_locked(const QString& feature, QString* unlock_tip) const
{
    if (feature.isEmpty()) {
        return false;
    }
    const QJsonObject game{{"unlocks", _state->game.value("unlocks")}};
    if (!feature_unlocks::locked(game, feature)) {
        return false;
    }
    *unlock_tip = feature_unlocks::tip(game, feature);
    return true;
}

// Drops empty messages, so callers can pass on the result of a text lookup without testing it
// first.
void gameplay_service::tip(const QString& message)
{
    if (!message.isEmpty()) {
        Q_EMIT tip_requested(message);
    }
}

void gameplay_service::apply(const GameSnapshot& value, const QJsonObject& hashes)
{
    if (_current(_generation)) {
        _state->apply_game_snapshot(value, hashes);
    }
}

// --- game intents --------------------------------------------------------------------------

void gameplay_service::act(const QJsonObject& intent)
{
    // Emitted before any check, so input focus is given up even when the intent is then refused.
    Q_EMIT input_focus_release_requested();
    _road(intent);
}

// The one way to _send, used for new intents and for automatic retries alike. Locked or busy cases
// end in a tip and a game_failed signal. If an unconfirmed action is waiting, that action is sent
// in place of the one passed in.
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
    // Marks a read already under way as outdated: if it began at epoch 4 and this makes it 5,
    // _read discards its reply and asks again.
    ++_snapshot_epoch;
    const bool resend = !_pending.isEmpty();
    if (!resend) {
        _pending = intent;
        // The id is created once per action and stays with it through every resend, so a repeated
        // request can be recognised as the same one.
        _pending.insert("request_id", json::random_hex(REQUEST_ID_BYTES));
        _retry_count = 0;
    }
    // Copied because handlers run by the signals below may call stop, which empties _pending.
    const QJsonObject action = _pending;
    const QPointer<gameplay_service> self(this);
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
    // _busy is false here if a handler stopped the run in the meantime, and then nothing is sent.
    if (self && _busy) {
        _send(action);
    }
}

// Takes the action by value, because the coroutine outlives the call that started it and a
// reference could dangle across the wait.
QCoro::Task<void> gameplay_service::_send(QJsonObject action)
{
    const QPointer<gameplay_service> self(this);
    const quint64 generation = _generation;
    const double started_ms = now_ms();
    // The filter as it was when sent; _succeeded compares it with the current one to see whether
    // the player changed it during the request.
    const QJsonObject filter = _state->market_filter;
    const GameRequestResult result = co_await _session->game_request(action, filter, _wants_market());
    // A reply to an ended run must not clear _busy, which by now may belong to an action of the
    // next run.
    if (!self || !_current(generation)) {
        co_return;
    }
    _busy = false;
    const double replied_ms = now_ms();
    if (result.ok()) {
        _succeeded(result, filter, started_ms, replied_ms);
    } else {
        _failed(result, started_ms, replied_ms);
    }
}

// Takes over the reply, then announces it in a fixed order: snapshot, acquisition, tips,
// game_completed and last a refresh that had to wait. Each stage may end the run, so the later
// ones are skipped once the generation no longer matches.
void gameplay_service::_succeeded(const GameRequestResult& result, const QJsonObject& filter, double started_ms,
                                  double replied_ms)
{
    const QPointer<gameplay_service> self(this);
    const quint64 generation = _generation;
    // Holds the state object through the signals, even if a handler starts a new run with another
    // state.
    const std::shared_ptr<GamePlayerState> state = _state;
    // Both capacities must be read before apply overwrites them; the capacity tip needs the old
    // sizes next to the new ones.
    const qint64 bag_before = json::integer(state->inventory, "capacity", DEFAULT_CAPACITY);
    const qint64 warehouse_before = json::to_integer(state->game.value("warehouse_capacity"), DEFAULT_CAPACITY);
    const QJsonObject completed = _pending;
    // Cleared before anything is announced, so an intent sent after this counts as new and not as
    // a resend.
    _pending = {};
    apply(result.snapshot, result.section_hashes.value_or(QJsonObject()));
    const QJsonValue acquisition = result.snapshot.value("acquisition");
    if (self && _current(generation) && acquisition.isObject()) {
        _receive_acquisition(acquisition.toObject());
    }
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
    // Catches up on a refresh asked for during the action, and on a reply that was fetched with a
    // filter no longer in use.
    if (_current(generation) && (_refresh_pending || state->market_filter != filter)) {
        refresh();
    }
}

// Passes each possible message through tip, where the empty ones vanish, so a kind without a
// matching text shows nothing. The arena kinds also ask for a fresh board.
void gameplay_service::_show_success_tips(const QJsonObject& completed, const GameSnapshot& data, qint64 bag_before,
                                          qint64 warehouse_before)
{
    const QString kind = json::text(completed, "kind");
    const QJsonObject values = data.to_json();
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

// Either drops the action or keeps it for another try. A retryable code keeps _pending and arms a
// timer while _retry_count is below MAX_AUTO_RETRIES. After that the action stays pending until
// the player's next intent makes _road send it again.
void gameplay_service::_failed(const GameRequestResult& result, double started_ms, double replied_ms)
{
    const QJsonObject action = _pending;
    _log_action_timing(json::text(action, "kind"), false, started_ms, replied_ms);
    const QString failure = action_feedback::failure(action, result.api);
    const bool held = RETRY_CODES.contains(json::text(result.api, "code"));
    // Read before the counter goes up, so the failure text appears once per action and not at
    // every automatic retry; a final refusal is shown in any case.
    const bool first_failure = _retry_count == 0;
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
    // Carries the id of the action that was really sent, whereas _refused passes an empty id for
    // an intent that never left.
    Q_EMIT state->game_failed(json::text(action, "request_id"), json::text(action, "kind"));
    if (!self) {
        return;
    }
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

void gameplay_service::_refused(const QJsonObject& intent)
{
    const std::shared_ptr<GamePlayerState> state = _state;
    Q_EMIT state->game_failed(QString(), json::text(intent, "kind"));
}

void gameplay_service::_retry(quint64 generation, quint64 serial, const QString& request_id)
{
    // A timer that finds an intent in flight leaves it to that intent's outcome; one armed
    // before a later failure gives way to that failure's own timer.
    if (_current(generation) && serial == _retry_serial && !_busy &&
        json::text(_pending, "request_id") == request_id) {
        // Handing in _pending itself makes the request ids match in _road, so the resend is not
        // reported as a refused intent.
        _road(_pending);
    }
}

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

// --- reads ---------------------------------------------------------------------------------

void gameplay_service::refresh()
{
    if (!_current(_generation)) {
        return;
    }
    // One request at a time: a refresh during a read or an action is only noted, and several of
    // them collapse into one. _read, _succeeded and _failed pick the note up when they finish.
    if (_refreshing || _busy) {
        _refresh_pending = true;
        return;
    }
    _refresh_pending = false;
    _refreshing = true;
    _read();
}

// Asks for a snapshot with an empty action. The reply is applied only if neither the filter nor
// _snapshot_epoch changed while waiting; otherwise another read is queued. A failed read changes
// nothing and is not repeated by itself.
QCoro::Task<void> gameplay_service::_read()
{
    const QPointer<gameplay_service> self(this);
    const quint64 generation = _generation;
    const quint64 epoch = _snapshot_epoch;
    const QJsonObject filter = _state->market_filter;
    const GameRequestResult result = co_await _session->game_request({}, filter, _wants_market());
    if (!self || !_current(generation)) {
        co_return;
    }
    _refreshing = false;
    if (_state->market_filter != filter || _snapshot_epoch != epoch) {
        _refresh_pending = true;
    } else if (result.ok()) {
        apply(result.snapshot, result.section_hashes.value_or(QJsonObject()));
    }
    if (self && _current(generation) && _refresh_pending) {
        _refresh_soon();
    }
}

// Queues the refresh on the event loop so that it starts after the current coroutine or handler
// has returned. Qt discards the queued call if the service is destroyed first.
void gameplay_service::_refresh_soon()
{
    const quint64 generation = _generation;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            if (_current(generation)) {
                refresh();
            }
        },
        Qt::QueuedConnection);
}

// Gathers a burst of changes into one refresh: the first arms the timer and the rest return early,
// so three changes within the delay cause one read. scheduled must point to a flag that lives as
// long as the service, because the timer writes to it.
void gameplay_service::_refresh_later(double delay_ms, bool* scheduled)
{
    if (*scheduled) {
        return;
    }
    *scheduled = true;
    const quint64 generation = _generation;
    _timers.after(delay_ms, [this, generation, scheduled] {
        // Leaves the flag alone, since stop has already reset it and a newer run may have set it
        // for its own timer.
        if (generation != _generation) {
            return;
        }
        *scheduled = false;
        refresh();
    });
}

// True if the filter differs from the default, the service has no parent, or a market view is
// visible. It decides whether requests ask for market data and whether a market change is worth a
// refresh.
bool gameplay_service::_wants_market() const
{
    // Outside the object tree the sender cannot tell what is on screen and asks anyway.
    return _state->market_filter != DEFAULT_MARKET_FILTER || parent() == nullptr ||
           GameViewGroups::any_visible(GameViewGroups::MARKET_VIEW);
}

void gameplay_service::_arm_periodic(quint64 generation)
{
    _timers.after(REFRESH_EVERY_MS, [this, generation] {
        if (!_active || generation != _generation) {
            return;
        }
        // Armed again before the refresh, so the next round is set whatever the refresh sets off,
        // and a stop during it clears this timer too.
        _arm_periodic(generation);
        _periodic_refresh();
    });
}

void gameplay_service::_periodic_refresh()
{
    refresh();
    // The board is polled only after one has been received and while an arena view is on screen.
    if (_current(_generation) && !_state->arena_board.isEmpty() &&
        GameViewGroups::any_visible(GameViewGroups::ARENA_VIEW)) {
        _refresh_arena_board();
    }
}

void gameplay_service::_refresh_arena_board()
{
    if (!_current(_generation) || !_stream) {
        return;
    }
    // Challenge mode asks with slot -1. Otherwise the page of the board on hand is asked for
    // again, so a board with page 2 sends slot 2, and one without a page sends -1.
    const int slot = _state->arena_mode == "challenge" ? -1 : int(json::integer(_state->arena_board, "page", -1));
    _stream->social_command({{"type", "arena_board"}, {"slot", slot}});
}

void gameplay_service::request_leaderboard(const QString& category, int page)
{
    if (_current(_generation)) {
        _leaderboard(category, page);
    }
}

QCoro::Task<void> gameplay_service::_leaderboard(QString category, int page)
{
    const QPointer<gameplay_service> self(this);
    const quint64 generation = _generation;
    // Only the newest request may answer. If page 2 is asked for before page 1 has arrived, the
    // reply for page 1 carries an older epoch and is dropped.
    const quint64 epoch = ++_leaderboard_epoch;
    const QJsonObject result = co_await _session->leaderboard_request(category, page);
    if (self && _current(generation) && epoch == _leaderboard_epoch) {
        Q_EMIT _state->leaderboard_received(result);
    }
}

// --- world stream ----------------------------------------------------------------------------

void gameplay_service::_send_social(const QJsonObject& command)
{
    if (!_current(_generation)) {
        return;
    }
    QString unlock_tip;
    if (_feature_locked(SOCIAL_FEATURES.value(json::text(command, "type")), &unlock_tip)) {
        tip(unlock_tip);
        return;
    }
    if (_stream) {
        _stream->social_command(command);
    }
}

// Runs the steps in the order of the table and emits social_received last, so its listeners find
// the state already updated from the same payload.
void gameplay_service::receive_social(const QJsonObject& data)
{
    using Step = void (gameplay_service::*)(const QJsonObject&);
    static constexpr std::array<Step, 6> STEPS{
        &gameplay_service::_spread_meter,    &gameplay_service::_spread_arena,
        &gameplay_service::_spread_changes,  &gameplay_service::_spread_receipts,
        &gameplay_service::_spread_messages, &gameplay_service::_spread_party,
    };
    const QPointer<gameplay_service> self(this);
    const quint64 generation = _generation;
    const std::shared_ptr<GamePlayerState> state = _state;
    // Each step may set off handlers that end the run; the rest of the payload is then dropped.
    for (Step step : STEPS) {
        if (!self || !_current(generation)) {
            return;
        }
        (this->*step)(data);
    }
    if (self && _current(generation)) {
        Q_EMIT state->social_received(data);
    }
}

void gameplay_service::_spread_meter(const QJsonObject& data)
{
    if (data.value("dps").isArray()) {
        _state->dps_rows = data.value("dps").toArray();
        // A payload that does not name its meter is taken as damage.
        _state->dps_meter = json::text(data, "meter", "damage");
        Q_EMIT _state->dps_changed();
    }
}

void gameplay_service::_spread_arena(const QJsonObject& data)
{
    const std::shared_ptr<GamePlayerState> state = _state;
    const QJsonValue board = data.value("arena_board");
    // An identical board is ignored, which spares the views a redraw when a poll brings nothing
    // new.
    if (board.isObject() && board.toObject() != state->arena_board) {
        state->arena_board = board.toObject();
        Q_EMIT state->arena_board_changed();
    }
    if (flag_set(data, "arena_board_dirty")) {
        const quint64 generation = _generation;
        _timers.after(ARENA_BOARD_DELAY_MS, [this, generation] {
            if (_current(generation)) {
                _refresh_arena_board();
            }
        });
    }
    if (data.value("arena_reports").isObject()) {
        state->arena_reports = data.value("arena_reports").toObject();
        // Zeroed on the local copy as soon as the reports arrive, without waiting for another
        // board.
        state->arena_board.insert("defense_unseen", 0);
        Q_EMIT state->arena_reports_changed();
    }
    if (data.value("arena_sweep").isObject()) {
        state->arena_sweep_result = data.value("arena_sweep").toObject();
        // Runs after the reports were stored, so a payload with both sections leaves the sweep
        // result and an empty report list.
        state->arena_reports = {};
    }
}

void gameplay_service::_spread_changes(const QJsonObject& data)
{
    // A market change counts only while market data is wanted; the other three flags always lead
    // to a refresh. All four share one pending flag and so one timer.
    const bool market = flag_set(data, "market_changed") && _wants_market();
    if (market || flag_set(data, "quests_changed") || flag_set(data, "wallet_changed") ||
        flag_set(data, "cultivation_changed")) {
        _refresh_later(CHANGE_REFRESH_DELAY_MS, &_market_refresh_pending);
    }
}

void gameplay_service::_spread_receipts(const QJsonObject& data)
{
    const QPointer<gameplay_service> self(this);
    const quint64 generation = _generation;
    if (data.value("loot").isObject()) {
        _receive_loot(data.value("loot").toObject());
    }
    // Checked again because showing the loot may already have set off a handler that ended the
    // run.
    if (self && _current(generation) && data.value("acquisition").isObject()) {
        _receive_acquisition(data.value("acquisition").toObject());
    }
}

void gameplay_service::_spread_messages(const QJsonObject& data)
{
    // The run is checked between steps and not between these sections, so all of them go to the
    // state the payload came for.
    const std::shared_ptr<GamePlayerState> state = _state;
    if (data.value("items").isObject()) {
        state->set_carried_items(data.value("items").toObject());
    }
    if (data.value("chat").isObject()) {
        state->receive_chat(data.value("chat").toObject());
    }
    if (data.value("announcement").isObject()) {
        Q_EMIT state->world_announcement_received(data.value("announcement").toObject());
    }
}

void gameplay_service::_spread_party(const QJsonObject& data)
{
    const std::shared_ptr<GamePlayerState> state = _state;
    if (data.value("party").isArray()) {
        state->set_party_members(data.value("party").toArray(), json::boolean(data, "recruiting"));
    }
    if (data.value("teams").isArray()) {
        state->set_party_directory(data.value("teams").toArray());
    }
    if (data.value("invite").isObject()) {
        state->set_party_invitation(data.value("invite").toObject());
    }
    if (data.value("follow").isObject()) {
        state->set_party_follow(data.value("follow").toObject());
    }
    if (data.value("summon").isObject()) {
        state->set_party_summon(data.value("summon").toObject());
    }
    // Tested for presence because the value is an id and not an object. With summon 7 held, an end
    // for 6 is ignored and an end for 7 clears it. It follows the summon section, so a payload
    // that opens and ends the same summon leaves none.
    if (data.contains("summon_end")) {
        const QString held = state->party_summon.contains("id") ? json::to_text(state->party_summon.value("id")) : "?";
        if (json::to_text(data.value("summon_end")) == held) {
            state->set_party_summon({});
        }
    }
    if (data.value("sect").isObject()) {
        state->set_sect_brief(data.value("sect").toObject());
    }
}

void gameplay_service::_receive_loot(const QJsonObject& loot)
{
    // An id seen before in this run is skipped, so a repeated payload adds no second line and no
    // further refresh.
    if (!_loot_seen.remember(json::to_text(loot.value("id")))) {
        return;
    }
    const quint64 generation = _generation;
    const QPointer<gameplay_service> self(this);
    // This flag suppresses only the system line; the refresh below still follows, because the
    // items have to reach the state either way.
    if (!json::boolean(loot, "distribution_notified")) {
        _show_acquired(json::array(loot, "items"), "击杀掉落：", false);
    }
    if (self && generation == _generation) {
        _refresh_later(LOOT_REFRESH_DELAY_MS, &_loot_refresh_pending);
    }
}

// Reached both from action replies and from the world stream; the shared set of seen ids makes a
// reward show once, whichever path brings it first. A workshop outcome is announced before the
// item list.
void gameplay_service::_receive_acquisition(const QJsonObject& acquisition)
{
    // A merged snapshot keeps an unchanged acquisition section in every later reply.
    if (!_acquisition_seen.remember(json::to_text(acquisition.value("id")))) {
        return;
    }
    const std::shared_ptr<GamePlayerState> state = _state;
    const QPointer<gameplay_service> self(this);
    const quint64 generation = _generation;
    const QJsonValue workshop = acquisition.value("workshop");
    if (workshop.isObject()) {
        Q_EMIT state->workshop_result_received(workshop.toObject());
        const QString outcome = gameplay_texts::workshop_outcome(workshop.toObject());
        if (self && _current(generation) && !outcome.isEmpty()) {
            state->append_system(outcome);
            tip(outcome);
        }
    }
    if (self && _current(generation)) {
        const QString title = json::text(acquisition, "title");
        _show_acquired(json::array(acquisition, "items"), title.isEmpty() ? "奖励结算：" : title, true);
    }
}

// Builds the system line and the optional toast from the same reward lines, the toast with its own
// limit. A list without rewards shows nothing.
void gameplay_service::_show_acquired(const QJsonArray& items, const QString& prefix, bool toast)
{
    const action_feedback::RewardLines rewards = action_feedback::reward_lines(items, REWARD_SYSTEM_LINES);
    if (rewards.total == 0) {
        return;
    }
    const QPointer<gameplay_service> self(this);
    _state->append_system(gameplay_texts::reward_system_line(prefix, rewards.lines, rewards.total));
    if (self && toast) {
        Q_EMIT reward_requested(gameplay_texts::reward_toast(rewards.lines, rewards.total, REWARD_TOAST_LINES));
    }
}

// Brings the damage meter subscription in line with the show_dps setting. Without a connected
// stream it returns and records nothing, so a later call tries again. _dps_requested holds the
// last value sent, which keeps unrelated settings changes from sending the command again.
void gameplay_service::_sync_dps()
{
    if (!_active || !_stream || !_stream->connected()) {
        return;
    }
    const GameSettings* settings = GameSettings::instance();
    const bool enabled = settings && json::boolean(settings->values(), "show_dps");
    const QString wanted = enabled ? "all" : "off";
    if (wanted == _dps_requested) {
        return;
    }
    // Recorded before the command and the signal, so a nested call finds nothing left to do.
    _dps_requested = wanted;
    _stream->social_command({{"type", "dps_subscribe"}, {"enabled", enabled}, {"channel", "all"}});
    if (!enabled) {
        _state->dps_rows = {};
        Q_EMIT _state->dps_changed();
    }
}

void gameplay_service::_statistics_frame(const WorldFrame& frame)
{
    if (!_active || frame.type != QLatin1StringView("snapshot")) {
        return;
    }
    // A new world snapshot starts the meter afresh: forget the rows and subscribe again.
    _dps_requested.clear();
    _state->dps_rows = {};
    const QPointer<gameplay_service> self(this);
    Q_EMIT _state->dps_changed();
    if (self) {
        _sync_dps();
    }
}
