#pragma once

#include <QJsonObject>
#include <optional>

// The parts of the game snapshot that a request may go without when its reply would not fit
// the body limit: the market sections (for one market filter) and the receipts. A part that
// had to be left out stays out of the requests that follow for HOLD_MS; then the next request
// asks for it again, and it is back as soon as a reply that carries it fits.
class oversized_parts {
public:
    // Long enough that a part too large is not fetched again with every periodic read.
    static constexpr double HOLD_MS = 60000.0;

    // What one request asks for.
    struct Ask {
        bool market = true;
        bool receipts = true;
        bool operator==(const Ask&) const = default;
    };

    // The market only when it is wanted, and neither part while it is held out (the market
    // only for the filter it was too large with).
    Ask ask(bool wants_market, const QJsonObject& filter, double now_ms) const;
    // After a reply to `asked` did not fit: the same without the market, or else without the
    // receipts too; none when there is nothing left to leave out.
    static std::optional<Ask> smaller(const Ask& asked);
    // A request began asking `first` and ended asking `last`, and its last reply fitted or not:
    // what was given up on the way is held out from now on, and what a fitting reply carried
    // is back.
    void settle(const Ask& first, const Ask& last, bool fitted, const QJsonObject& filter, double now_ms);

    bool market_held(const QJsonObject& filter) const { return _market_filter == filter; }
    bool receipts_held() const { return _receipts_since_ms.has_value(); }
    void clear();

private:
    std::optional<QJsonObject> _market_filter;
    double _market_since_ms = 0.0;
    std::optional<double> _receipts_since_ms;
};
