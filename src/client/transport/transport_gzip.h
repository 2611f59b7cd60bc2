#pragma once

#include "client/transport/transport_response.h"

#include <QByteArray>

namespace transport {

struct Inflated {
    TransportOutcome outcome = TransportOutcome::decompression_failed;
    QByteArray body;
};

// Inflates a gzip reply body, never producing more than limit bytes. A body too short
// to be gzip, a damaged or cut-off stream, or one that inflates past the cap fails with
// decompression_failed; a stated size above the limit fails with body_too_large.
Inflated inflate_gzip(const QByteArray& compressed, qint64 limit);

}  // namespace transport
