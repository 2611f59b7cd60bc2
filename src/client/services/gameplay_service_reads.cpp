#include "client/services/gameplay_service.h"

#include "client/services/gameplay_session.h"
#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
#include "core/checked_number.h"
#include "core/frame_clock.h"
#include "core/game_view_groups.h"
#include "core/json_helpers.h"

// Snapshot reads: on request, every REFRESH_EVERY_MS, and soon after announced changes.

namespace {

const QJsonObject DEFAULT_MARKET_FILTER{{"page", 0}, {"query", ""}, {"category", 0}, {"order", 0}};

}  // namespace

void gameplay_service::refresh()
{
    if (!_current(_generation)) {
        return;
    }
    if (_refreshing || _busy) {
        _refresh_pending = true;
        return;
    }
    _refresh_pending = false;
    _refreshing = true;
    _read();
}

QCoro::Task<void> gameplay_service::_read()
{
    const QPointer<gameplay_service> self(this);
    const quint64 generation = _generation;
    const quint64 epoch = _snapshot_epoch;
    const QJsonObject filter = _state->market_filter;
    const bool market = _asks_market(filter);
    GameRequestResult result = co_await _session->game_request({}, filter, market);
    if (!self || !_current(generation)) {
        co_return;
    }
    // The market is the one part of the snapshot that may be left out: a market too large for
    // the reply cap must not stop the rest of the game from syncing.
    if (market && too_large(result) && _state->market_filter == filter && _snapshot_epoch == epoch) {
        _oversized_market_filter = filter;
        _oversized_market_message = json::text(result.api, "message");
        result = co_await _session->game_request({}, filter, false);
        if (!self || !_current(generation)) {
            co_return;
        }
    }
    const QString market_failure =
        _wants_market() && _oversized_market_filter == filter ? _oversized_market_message : QString();
    _refreshing = false;
    if (_state->market_filter != filter || _snapshot_epoch != epoch) {
        _refresh_pending = true;
    } else if (result.ok()) {
        _report_sync({}, market_failure);
        apply(result.snapshot, result.section_hashes.value_or(QJsonObject()));
    } else if (too_large(result)) {
        _report_sync(json::text(result.api, "message"), market_failure);
    }
    if (self && _current(generation) && _refresh_pending) {
        _refresh_soon();
    }
}

bool gameplay_service::too_large(const GameRequestResult& result)
{
    return !result.ok() && json::text(result.api, "code") == TOO_LARGE_CODE;
}

// A failure that the next read would only repeat is told once, when it starts; the others
// pass with the next read and show nothing.
void gameplay_service::_report_sync(const QString& failure, const QString& market_failure)
{
    const bool news = !failure.isEmpty() && failure != _state->sync_failure;
    _state->set_sync_status(failure, market_failure);
    if (news) {
        tip(failure);
    }
}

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

void gameplay_service::_refresh_later(double delay_ms, bool* scheduled)
{
    if (*scheduled) {
        return;
    }
    *scheduled = true;
    const quint64 generation = _generation;
    _timers.after(delay_ms, [this, generation, scheduled] {
        if (generation != _generation) {
            return;
        }
        *scheduled = false;
        refresh();
    });
}

bool gameplay_service::_wants_market() const
{
    // Outside the object tree the sender cannot tell what is on screen and asks anyway.
    return _state->market_filter != DEFAULT_MARKET_FILTER || parent() == nullptr ||
           GameViewGroups::any_visible(GameViewGroups::MARKET_VIEW);
}

bool gameplay_service::_asks_market(const QJsonObject& filter) const
{
    return _wants_market() && _oversized_market_filter != filter;
}

void gameplay_service::_arm_periodic(quint64 generation)
{
    _timers.after(REFRESH_EVERY_MS, [this, generation] {
        if (!_active || generation != _generation) {
            return;
        }
        _arm_periodic(generation);
        _periodic_refresh();
    });
}

void gameplay_service::_periodic_refresh()
{
    refresh();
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
    const int slot =
        _state->arena_mode == "challenge" ? -1 : checked_number::to_int(json::integer(_state->arena_board, "page", -1));
    _stream->social_command({{"type", "arena_board"}, {"slot", slot}});
}
