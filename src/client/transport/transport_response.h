#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

// Outcome of one HTTP request; everything other than success and body_too_large is a
// network failure to the client object.
enum class TransportOutcome {
    success,
    cannot_connect,
    connection_error,
    no_response,
    body_too_large,
    decompression_failed,
    timed_out,
};

// Timing record of one completed request; times in milliseconds with fractions.
struct TransportTiming {
    bool reused = false;
    double connect_ms = 0.0;
    double headers_ms = 0.0;
    double body_ms = 0.0;
    qint64 wire_bytes = 0;
    qint64 decoded_bytes = 0;
};

struct TransportResponse {
    TransportOutcome outcome = TransportOutcome::cannot_connect;
    int status = 0;
    QList<QByteArray> headers{};              // "Name: value" lines, empty on failure
    QByteArray body{};                        // inflated when the reply was gzip, empty on failure
    std::optional<TransportTiming> timing{};  // success only
};
