#include "client/services/gameplay_service.h"

#include "client/services/gameplay_session.h"
#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
#include "core/checked_number.h"
#include "core/frame_clock.h"
#include "core/game_view_groups.h"
#include "core/json_helpers.h"
#include "core/monotonic_clock.h"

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
    const oversized_parts::Ask ask = _oversized.ask(_wants_market(), filter, MonotonicClock::instance().now_ms());
    const QJsonObject read;  // named: see GameClientSession::_request
    const GameRequestResult result = co_await _fitting_request(read, filter, ask, epoch);
    if (!self || !_current(generation)) {
        co_return;
    }
    _refreshing = false;
    if (_state->market_filter != filter || _snapshot_epoch != epoch) {
        _refresh_pending = true;
    } else {
        _report_sync(result, filter);
        if (self && result.ok()) {
            apply(result.snapshot, result.section_hashes.value_or(QJsonObject()));
        }
    }
    if (self && _current(generation) && _refresh_pending) {
        _refresh_soon();
    }
}

QCoro::Task<GameRequestResult> gameplay_service::_fitting_request(QJsonObject action, QJsonObject filter,
                                                                  oversized_parts::Ask first, quint64 epoch)
{
    const QPointer<gameplay_service> self(this);
    const quint64 generation = _generation;
    const bool read = action.isEmpty();
    oversized_parts::Ask asked = first;
    GameRequestResult result = co_await _session->game_request(action, filter, asked.market, asked.receipts);
    // Each step leaves out more; a read that will be discarded anyway (another filter, an
    // intent sent meanwhile) takes no further step. An intent goes on with the same
    // request_id, so the server answers the outcome it already has.
    while (self && _current(generation) && too_large(result) &&
           (!read || (_snapshot_epoch == epoch && _state->market_filter == filter))) {
        const std::optional<oversized_parts::Ask> smaller = oversized_parts::smaller(asked);
        if (!smaller) {
            break;
        }
        _too_large_message = json::text(result.api, "message");
        asked = *smaller;
        result = co_await _session->game_request(action, filter, asked.market, asked.receipts);
    }
    if (self && _current(generation)) {
        _settle_parts(first, asked, result, filter);
    }
    co_return result;
}

bool gameplay_service::too_large(const GameRequestResult& result)
{
    return !result.ok() && json::text(result.api, "code") == TOO_LARGE_CODE;
}

// Other failures say nothing of sizes. The receipts have no page of their own to say why they
// are missing: that a reply fitted only without them is told once, until they are back.
void gameplay_service::_settle_parts(const oversized_parts::Ask& first, const oversized_parts::Ask& last,
                                     const GameRequestResult& result, const QJsonObject& filter)
{
    if (!result.ok() && !too_large(result)) {
        return;
    }
    _oversized.settle(first, last, result.ok(), filter, MonotonicClock::instance().now_ms());
    if (!_oversized.receipts_held()) {
        _receipts_told = false;
    } else if (result.ok() && first.receipts && !last.receipts && !_receipts_told) {
        _receipts_told = true;
        tip(RECEIPTS_LEFT_OUT_TIP);
    }
}

// What the last snapshot read says, on the model: the market page shows a failure over the
// rows it still has. A failure the next read would only repeat (a reply too large even with
// everything optional left out, or one the client cannot read) is also told, once.
void gameplay_service::_report_sync(const GameRequestResult& result, const QJsonObject& filter)
{
    const QString failure = result.ok() ? QString() : json::text(result.api, "message");
    const QString code = json::text(result.api, "code");
    const bool lasting = too_large(result) || (!result.ok() && code == "CLIENT_ERROR");
    const bool news = lasting && failure != _told_sync_failure;
    if (result.ok()) {
        _told_sync_failure.clear();
    } else if (lasting) {
        _told_sync_failure = failure;
    }
    const QString market_failure = _wants_market() && _oversized.market_held(filter) ? _too_large_message : QString();
    const QPointer<gameplay_service> self(this);
    _state->set_sync_status(failure, market_failure);
    if (self && news) {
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
