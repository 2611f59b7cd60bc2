#pragma once

#include "client/transport/network_trust.h"
#include "client/transport/transport_response.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace transport {
class Lane;
}

// The outcome's name for logs.
const char* transport_outcome_name(TransportOutcome outcome);

// Carries the API requests: up to MAX_LANES worker threads, each keeping one HTTP/1.1
// connection alive per origin, a deadline over every phase, gzip inflated under the limit.
class http_transport : public QObject {
    Q_OBJECT
public:
    static constexpr int MAX_LANES = 4;
    static constexpr int DEFAULT_TIMEOUT_MS = 10000;

    explicit http_transport(QObject* parent = nullptr);
    // Stops every lane and joins its thread; requests in flight end with timed_out.
    ~http_transport() override;

    // base: "http(s)://host[:port]" and nothing more; path begins with "/".
    // headers: "Name: value" lines in order. tls: none for plain http.
    // context_valid, when given, is asked while the request waits for a lane (one look
    // per frame of FrameClock::instance()); false makes it give up with timed_out.
    QCoro::Task<TransportResponse> send(QString base, QString path, QString method, QList<QByteArray> headers,
                                        QByteArray body, qint64 limit, std::optional<TlsOptions> tls,
                                        int timeout_ms = DEFAULT_TIMEOUT_MS, std::function<bool()> context_valid = {});

    std::optional<TransportTiming> last_metrics() const { return _last_metrics; }

private:
    struct LaneSearch {
        transport::Lane* lane = nullptr;
        bool start_failed = false;
    };
    LaneSearch _free_lane();

    std::vector<std::unique_ptr<transport::Lane>> _lanes;  // in creation order
    bool _closing = false;
    std::optional<TransportTiming> _last_metrics;
};
