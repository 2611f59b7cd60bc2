/*
 * Remembers which optional snapshot parts proved too large. A request starts from ask, steps down
 * through smaller while replies do not fit, and reports its first and last ask to settle, whose
 * holds the next ask reads.
 */
#include "client/services/oversized_parts.h"

oversized_parts::Ask oversized_parts::ask(bool wants_market, const QJsonObject& filter, double now_ms) const
{
    const bool market_out = market_held(filter) && now_ms - _market_since_ms < HOLD_MS;
    const bool receipts_out = _receipts_since_ms && now_ms - *_receipts_since_ms < HOLD_MS;
    return {wants_market && !market_out, !receipts_out};
}

std::optional<oversized_parts::Ask> oversized_parts::smaller(const Ask& asked)
{
    if (asked.market) {
        return Ask{false, asked.receipts};
    }
    if (asked.receipts) {
        return Ask{false, false};
    }
    return std::nullopt;
}

void oversized_parts::settle(const Ask& first, const Ask& last, bool fitted, const QJsonObject& filter, double now_ms)
{
    if (first.market && !last.market) {
        _market_filter = filter;
        _market_since_ms = now_ms;
    } else if (fitted && last.market) {
        // A reply without the market says nothing about its size, so only a fitting one that
        // carried it ends the hold.
        _market_filter.reset();
    }
    if (first.receipts && !last.receipts) {
        _receipts_since_ms = now_ms;
    } else if (fitted && last.receipts) {
        _receipts_since_ms.reset();
    }
}

void oversized_parts::clear()
{
    _market_filter.reset();
    _receipts_since_ms.reset();
}
