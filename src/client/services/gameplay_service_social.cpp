/*
 * Moves social traffic both ways: _send_social() puts the model's commands on the world stream
 * once the feature gate lets them pass, and receive_social() takes an incoming payload through a
 * fixed row of steps. Each step looks only for its own keys, so one payload can feed several of
 * them, and a missing key leaves the model as it is. Flags that merely announce a change schedule
 * a delayed request for the new data. Loot and receipts first pass a check of ids already seen, so
 * a repeated one is not shown again.
 */
#include "client/services/gameplay_service.h"

#include "client/services/action_feedback.h"
#include "client/services/gameplay_texts.h"
#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"

#include <array>

// Social traffic: commands out through the world stream, payloads spread into the model.

namespace {

// Accepts nothing but a JSON true: a missing key, the number 1 or the string "true" all count as
// not set.
bool flag_set(const QJsonObject& data, const QString& key)
{
    const QJsonValue value = data.value(key);
    return value.isBool() && value.toBool();
}

}  // namespace

void gameplay_service::_send_social(const QJsonObject& command)
{
    if (!_current(_generation)) {
        return;
    }
    QString unlock_tip;
    // A command type without an entry in SOCIAL_FEATURES gives an empty feature and passes the
    // gate.
    if (_feature_locked(SOCIAL_FEATURES.value(json::text(command, "type")), &unlock_tip)) {
        tip(unlock_tip);
        return;
    }
    if (_stream) {
        _stream->social_command(command);
    }
}

void gameplay_service::receive_social(const QJsonObject& data)
{
    using Step = void (gameplay_service::*)(const QJsonObject&);
    static constexpr std::array<Step, 6> STEPS{
        &gameplay_service::_spread_meter,    &gameplay_service::_spread_arena,    &gameplay_service::_spread_changes,
        &gameplay_service::_spread_receipts, &gameplay_service::_spread_messages, &gameplay_service::_spread_party,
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
        // Goes out last, so its listeners find the model already updated from the same payload.
        Q_EMIT state->social_received(data);
    }
}

void gameplay_service::_spread_arena(const QJsonObject& data)
{
    const std::shared_ptr<GamePlayerState> state = _state;
    const QJsonValue board = data.value("arena_board");
    // The comparison keeps a board sent again unchanged from emitting arena_board_changed.
    if (board.isObject() && board.toObject() != state->arena_board) {
        state->arena_board = board.toObject();
        Q_EMIT state->arena_board_changed();
    }
    if (flag_set(data, "arena_board_dirty")) {
        const quint64 generation = _generation;
        // Asks for the board 1100 ms later; the captured generation keeps the request from going
        // out on behalf of a later run.
        _timers.after(ARENA_BOARD_DELAY_MS, [this, generation] {
            if (_current(generation)) {
                _refresh_arena_board();
            }
        });
    }
    if (data.value("arena_reports").isObject()) {
        state->arena_reports = data.value("arena_reports").toObject();
        // Sets the count to zero in the board already held, without waiting for a new one and
        // without arena_board_changed.
        state->arena_board.insert("defense_unseen", 0);
        Q_EMIT state->arena_reports_changed();
    }
    if (data.value("arena_sweep").isObject()) {
        state->arena_sweep_result = data.value("arena_sweep").toObject();
        // The stored reports go when a sweep result arrives. No signal of its own follows here;
        // listeners get social_received at the end of receive_social().
        state->arena_reports = {};
    }
}

void gameplay_service::_spread_changes(const QJsonObject& data)
{
    // A market change counts only while the market is wanted; the other three flags count
    // regardless.
    const bool market = flag_set(data, "market_changed") && _wants_market();
    if (market || flag_set(data, "quests_changed") || flag_set(data, "wallet_changed") ||
        flag_set(data, "cultivation_changed")) {
        // All these flags share one pending marker, so a burst ends in one read: wallet_changed at
        // 0 ms and quests_changed at 200 ms give a single refresh() about 300 ms after the first.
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
    // Showing the loot runs handlers that may end the run, hence the new check before the receipt
    // is taken.
    if (self && _current(generation) && data.value("acquisition").isObject()) {
        _receive_acquisition(data.value("acquisition").toObject());
    }
}

void gameplay_service::_spread_messages(const QJsonObject& data)
{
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
    if (data.contains("summon_end")) {
        // An end counts only for the summon held now: with summon 4 held, a late end for 3 leaves
        // it in place.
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
    // remember() tests and records the id in one call, so a second call for the same loot would
    // always find it seen.
    if (!_loot_seen.remember(json::to_text(loot.value("id")))) {
        return;
    }
    const quint64 generation = _generation;
    const QPointer<gameplay_service> self(this);
    // The flag holds back only the line in the system list; the read below is scheduled either
    // way, so the snapshot catches up.
    if (!json::boolean(loot, "distribution_notified")) {
        _show_acquired(json::array(loot, "items"), "击杀掉落：", false);
    }
    if (self && generation == _generation) {
        // Has its own marker, apart from that of announced changes, so a series of drops leads to
        // one read about 400 ms after the first.
        _refresh_later(LOOT_REFRESH_DELAY_MS, &_loot_refresh_pending);
    }
}

// Reached from two sides, apply() with a snapshot's receipt and _spread_receipts() with a pushed
// one. Whichever comes first shows it; the other finds the id already seen.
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
        // Checked after the signal above, whose handlers may have ended the run or deleted the
        // sender.
        if (self && _current(generation) && !outcome.isEmpty()) {
            state->append_system(outcome);
            tip(outcome);
        }
    }
    if (self && _current(generation)) {
        const QString title = json::text(acquisition, "title");
        // Unlike loot, a receipt also raises a toast, and a title it brings replaces the standard
        // prefix.
        _show_acquired(json::array(acquisition, "items"), title.isEmpty() ? "奖励结算：" : title, true);
    }
}

void gameplay_service::_show_acquired(const QJsonArray& items, const QString& prefix, bool toast)
{
    // Total counts beyond the cut: for 50 rewards, lines is limited to 30 while total stays 50, so
    // the system list can tell how many are left out. The toast is built from the same lines with
    // its own limit of 4.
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
