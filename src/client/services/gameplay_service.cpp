/*
 * Begins, ends and guards one run of the sender. start() binds a player state, a session and a
 * stream, connects signals and arms the periodic read; stop() undoes all of it. Each run has its
 * own _generation, which code resuming after a wait or a timer compares before it touches the
 * model. Replies to intents and to reads both enter the player state through apply(), which also
 * decides whether the receipt in a snapshot is a new one.
 */
#include "client/services/gameplay_service.h"

#include "client/services/gameplay_session.h"
#include "client/state/feature_unlocks.h"
#include "client/state/game_player_state.h"
#include "client/state/game_settings.h"
#include "client/world_stream/game_world_stream.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"

// Keyed by an intent's "kind". A kind missing here gives an empty feature, which _feature_locked()
// takes as not gated, so a newly gated kind needs an entry.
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

// For these kinds _road() emits attribute_feedback_reset ahead of a first send; a re-send leaves
// the feedback alone.
const QSet<QString> gameplay_service::ATTRIBUTE_FEEDBACK_KINDS{
    "equip", "unequip", "equip_best",  "unequip_all",   "upgrade",       "reforge_accept",
    "use",   "open",    "title_equip", "title_unequip", "loadout_apply", "arena_shop",
};

// Only these kinds get a VT_ACTION_TIMING line from _log_action_timing().
const QSet<QString> gameplay_service::TIMED_KINDS{"equip", "unequip", "equip_best", "unequip_all"};

const QString gameplay_service::BUSY_TIP = QStringLiteral("操作正在处理，请稍候");
const QString gameplay_service::CONFIRMING_TIP = QStringLiteral("正在确认上一笔操作，请稍后再进行新操作");
const QString gameplay_service::UNRECOVERED_TIP = QStringLiteral("网络尚未恢复；下次操作将先确认上一笔结果");
const QString gameplay_service::RECEIPTS_LEFT_OUT_TIP = QStringLiteral("奖励明细超过同步上限，暂不显示");

gameplay_service::gameplay_service(QObject* parent, FrameClock* clock) : QObject(parent), _timers(this, clock) {}

gameplay_service::~gameplay_service()
{
    stop();
}

void gameplay_service::start(std::shared_ptr<GamePlayerState> state, GameplaySession* session, GameWorldStream* stream)
{
    // A second start() ends the earlier run first, otherwise its connections and timers would work
    // alongside the new ones.
    stop();
    _state = std::move(state);
    _session = session;
    // The cross-cast gives the QPointer a QObject to watch, so it turns null when the client
    // object is destroyed. A session that is no QObject leaves it null, and the run does not
    // start.
    _session_object = dynamic_cast<QObject*>(session);
    _stream = stream;
    if (!_state || !_session_object) {
        return;
    }
    // Ties the run to this character: once the session reports another context, _current() is
    // false and late replies are dropped.
    _context = _session->character_context();
    _active = true;
    _connect_run();
    _sync_dps();
    _arm_periodic(_generation);
    refresh();
}

void gameplay_service::stop()
{
    _dps_requested.clear();
    for (const QMetaObject::Connection& connection : std::as_const(_connections)) {
        disconnect(connection);
    }
    _connections.clear();
    _active = false;
    // A reply or timer of the ended run now fails its generation check, even when a new run for
    // the same character starts at once.
    ++_generation;
    ++_leaderboard_epoch;
    ++_snapshot_epoch;
    _timers.clear();
    _busy = false;
    _refreshing = false;
    _pending = {};
    _retry_count = 0;
    _loot_seen.clear();
    _acquisition_seen.clear();
    _refresh_pending = false;
    _market_refresh_pending = false;
    _loot_refresh_pending = false;
    _oversized.clear();
    _told_sync_failure.clear();
    _receipts_told = false;
}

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
                     << connect(_stream, &GameWorldStream::frame_received, this, &gameplay_service::_statistics_frame);
    }
    if (GameSettings* settings = GameSettings::instance()) {
        _connections << connect(settings, &GameSettings::changed, this, &gameplay_service::_sync_dps);
    }
}

bool gameplay_service::_current(quint64 generation) const
{
    // _session is a raw pointer, so _session_object has to be tested before anything is called on
    // it.
    return _active && generation == _generation && _session_object && _state && _session->has_character() &&
           _session->character_context() == _context && _state->character_id == _session->character_id();
}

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

void gameplay_service::tip(const QString& message)
{
    if (!message.isEmpty()) {
        Q_EMIT tip_requested(message);
    }
}

// A reward receipt is the reply's when the reply brought it: the merged snapshot keeps the last
// receipt in every later reply, and one that came with a read is the read's. Taken from the
// reply that changed it, a receipt shows when it is paid, not at the next action. The first
// snapshot of the run holds what was paid before: it is only noted.
void gameplay_service::apply(const GameSnapshot& value, const QJsonObject& hashes)
{
    if (!_current(_generation)) {
        return;
    }
    // Both values must be taken before the merge below replaces them. With receipt 7 held, a reply
    // that still carries 7 ends here quietly, while one with 8 goes on to be shown.
    const bool first = _state->game.is_empty();
    const QString held = json::to_text(_state->game.object("acquisition").value("id"));
    _state->apply_game_snapshot(value, hashes);
    const QJsonObject receipt = _state->game.object("acquisition");
    const QString id = json::to_text(receipt.value("id"));
    if (receipt.isEmpty() || id == held) {
        return;
    }
    if (first) {
        // Noting the id also silences the same receipt if the world stream delivers it later,
        // since _receive_acquisition() asks the same list.
        _acquisition_seen.remember(id);
    } else {
        _receive_acquisition(receipt);
    }
}
