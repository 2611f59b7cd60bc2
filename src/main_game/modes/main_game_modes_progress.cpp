/*
 * Shows a breakthrough's banner, a delayed comparison of the attributes before and after it, and
 * tips for newly opened features. The player state drives it through two signals: a social payload
 * starts the banner and, on a rise in stage, stores the old values for the timer, while a game
 * change compares the unlocks with the last snapshot. The layer, the banner and the comparison are
 * made on first use.
 */
#include "main_game/modes/main_game_modes_progress.h"

#include "client/state/feature_unlocks.h"
#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/deadline_timers.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "features/cultivation/breakthrough_banner.h"
#include "features/cultivation/breakthrough_compare.h"
#include "main_game/main_game_screen.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/dialogs/game_overlay_stack.h"
#include "ui/kit/pass_through_layer.h"

#include <QJsonArray>

// The timers follow the screen's clock, and the object belongs to the screen.
main_game_modes_progress::main_game_modes_progress(main_game_screen* screen)
    : QObject(screen), _screen(screen), _state(screen->state()), _timers(new DeadlineTimers(this, &screen->clock()))
{
    setObjectName("MainGameProgress");
    GamePlayerState* state = _state.get();
    connect(state, &GamePlayerState::social_received, this, &main_game_modes_progress::_on_breakthrough_social);
    connect(state, &GamePlayerState::game_changed, this, &main_game_modes_progress::_on_unlocks_changed);
}

qint64 main_game_modes_progress::insight_gain(const QJsonObject& previous, const QJsonObject& result)
{
    const qint64 gain = checked_number::sub(json::integer(result, "insight"), json::integer(previous, "insight"));
    // A real rise in the total comes first: 10 before and 25 after gives 15. Without one, the
    // percentage of the previous `next` entry is used, provided the result aimed at that entry;
    // otherwise the gain is 0.
    if (gain > 0) {
        return gain;
    }
    const QJsonObject next = json::object(previous, "next");
    const QString next_id = json::to_text(next.value("id"));
    // The empty check matters: two missing ids would compare equal and count as a match.
    const bool aimed = !next_id.isEmpty() && next_id == json::to_text(result.value("target"));
    return aimed ? json::integer(next, "insight_percent") : 0;
}

// The previous record is read before the breakthrough reaches the game snapshot.
void main_game_modes_progress::_on_breakthrough_social(const QJsonObject& payload)
{
    // Other social payloads arrive by the same signal and are passed over.
    if (!payload.value("breakthrough").isObject()) {
        return;
    }
    const QJsonObject result = payload.value("breakthrough").toObject();
    GamePlayerState& state = *_state;
    const QJsonObject previous = state.game.object("cultivation");
    if (!_breakthrough_layer) {
        _breakthrough_layer = new pass_through_layer(_screen);
        _breakthrough_layer->setObjectName("BreakthroughLayer");
        GameOverlayStack::of(_screen).add(_breakthrough_layer, main_game_screen::BREAKTHROUGH_LAYER);
        _breakthrough_banner = new breakthrough_banner(_breakthrough_layer);
        _breakthrough_layer->show();
    }
    // The banner plays for each result, whatever its status; only the comparison below needs a
    // success.
    _breakthrough_banner->play(result, insight_gain(previous, result));
    // Going from stage 3 to 4 counts, while a success that stays at stage 3 brings no comparison.
    const bool rise = json::integer(result, "stage") > json::integer(previous, "stage");
    if (json::text(result, "status") == "success" && rise) {
        // The old attributes are kept now, because the player model may hold the new ones when the
        // timer ends.
        _breakthrough_before = state.get_attributes();
        _breakthrough_result = result;
        _breakthrough_points = json::integer(previous, "next_skill_points");
        _timers->after(COMPARE_DELAY_MS, [this] { show_breakthrough_compare(); });
    }
}

// Shows once per breakthrough, with the attributes the player model holds by then.
void main_game_modes_progress::show_breakthrough_compare()
{
    // An empty result means nothing is waiting or it was already shown, so a further call does
    // nothing.
    if (_breakthrough_result.isEmpty() || !_breakthrough_layer) {
        return;
    }
    GamePlayerState* state = _state.get();
    if (!_breakthrough_compare) {
        _breakthrough_compare = new breakthrough_compare(_breakthrough_layer);
        // The state is also the receiver, so the connection ends with it and the captured pointer
        // is never used after its deletion.
        connect(_breakthrough_compare, &breakthrough_compare::gift_requested, state, [state](qint64 stage) {
            Q_EMIT state->game_requested(
                {{"kind", "breakthrough_gift"}, {"id", QString::number(stage)}, {"quantity", 1}});
        });
    }
    const qint64 stage = json::integer(_breakthrough_result, "stage");
    _breakthrough_compare->present(json::text(_breakthrough_result, "name"), stage, _breakthrough_before,
                                   state->get_attributes(), _breakthrough_points,
                                   breakthrough_compare::has_gift_stage(stage));
    // Cleared only after present() has read the name from it; this is what limits the comparison
    // to one showing.
    _breakthrough_result = {};
}

// The first snapshot after the start only sets the baseline.
void main_game_modes_progress::_on_unlocks_changed()
{
    const QJsonValue unlocks = _state->game.value("unlocks");
    // A missing or malformed list is stored as an empty array, so the snapshot has its `unlocks`
    // key in any case.
    const QJsonObject current{{"unlocks", unlocks.isArray() ? unlocks.toArray() : QJsonArray()}};
    const QStringList opened = feature_unlocks::newly_unlocked(_unlock_snapshot, current);
    // Replaced on each call, with or without a tip, so the next comparison starts from this state.
    _unlock_snapshot = current;
    if (!opened.isEmpty()) {
        // Several features opened by one change share a single tip.
        FloatingTips().show_tip(QString::fromUtf8(UNLOCK_TIP).arg(opened.join(QStringLiteral("、"))));
    }
}
