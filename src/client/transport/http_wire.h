#pragma once

#include "client/transport/transport_response.h"

#include <QByteArray>
#include <QList>
#include <functional>

// One request as a transport lane puts it on its wire.
struct WireRequest {
    QByteArray url{};
    QByteArray method{};
    QList<QByteArray> headers{};  // "Name: value" lines, sent as given and in order
    QByteArray body{};
    qint64 limit = 0;  // largest body; a larger declared or received one ends it
    bool tls = false;
    QByteArray key_exchange_groups{};  // TLS groups offered, in order
    QByteArray trusted_roots_pem{};    // empty: the platform's store
};

// What came back, before any content coding is undone.
struct WireReply {
    TransportOutcome outcome = TransportOutcome::cannot_connect;  // success: a whole reply came
    int status = 0;
    QList<QByteArray> headers{};  // of the final reply
    QByteArray body{};            // as it came on the wire
    double connected_ms = -1.0;   // when the connection was ready to send; -1: never
    double headers_ms = -1.0;     // when the reply's headers had all come; -1: never
    bool reused = false;          // the kept connection carried it
};

// The one HTTP/1.1 connection of a transport lane in the HTTP library, kept open between
// requests until the object goes. Used by the lane's worker thread only. Nothing here is defined out of
// line: the HTTP module implements it without linking the core.
class HttpWire {
public:
    virtual ~HttpWire() = default;

    // Performs the request to its end; `expired` is asked throughout and a true answer ends it
    // with timed_out. The times in the reply are `now_ms` readings.
    virtual WireReply perform(const WireRequest& request, const std::function<bool()>& expired,
                              const std::function<double()>& now_ms) = 0;
};
