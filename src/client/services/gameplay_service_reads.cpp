#include "client/services/gameplay_service.h"

#include "client/services/gameplay_session.h"
#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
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
    const int slot = _state->arena_mode == "challenge" ? -1 : int(json::integer(_state->arena_board, "page", -1));
    _stream->social_command({{"type", "arena_board"}, {"slot", slot}});
}
