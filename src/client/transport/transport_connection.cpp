/*
 * Performs a lane's jobs over one kept wire and turns each raw reply into a decoded, timed
 * response. `perform` decides whether the kept wire may be reused, `_transfer` runs the exchange
 * and `_decoded` undoes gzip and fills in the timing. The origin and the time of last use are
 * recorded only after a success, and any failure drops the wire.
 */
#include "client/transport/transport_connection.h"

#include "client/transport/http_library.h"
#include "client/transport/network_trust.h"
#include "client/transport/transport_gzip.h"
#include "client/transport/transport_job.h"
#include "core/monotonic_clock.h"

namespace transport {

namespace {

constexpr char CONTENT_ENCODING[] = "content-encoding:";

double now_ms()
{
    return MonotonicClock::instance().now_ms();
}

// The last content-encoding line wins; its text after the colon, up to a further colon.
QByteArray content_encoding(const QList<QByteArray>& lines)
{
    QByteArray encoding;
    for (const QByteArray& line : lines) {
        if (line.toLower().startsWith(CONTENT_ENCODING)) {
            // sizeof counts the terminating zero, hence the minus one. "Content-Encoding: GZIP"
            // gives "gzip".
            encoding = line.mid(int(sizeof CONTENT_ENCODING) - 1).split(':').first().trimmed().toLower();
        }
    }
    return encoding;
}

WireRequest wire_request(const Job& job)
{
    WireRequest request{job.base.url(job.path).toUtf8(), job.method.toUtf8(), job.headers, job.body, job.limit};
    // Gzip is inflated here, under the limit, not by the library.
    request.headers << "Accept-Encoding: gzip";
    request.tls = job.base.tls();
    request.key_exchange_groups = TlsOptions::KEY_EXCHANGE_GROUPS;
    request.trusted_roots_pem = job.trusted_roots_pem;
    return request;
}

}  // namespace

void Connection::close()
{
    _wire.reset();
    _origin.clear();
}

bool Connection::_open()
{
    // The wire is created on first use and again after each `close`; the library may still be
    // loading then, and that wait falls on the worker thread.
    if (!_wire) {
        if (HttpLibrary* library = HttpLibrary::get()) {
            _wire = library->open_wire();
        }
    }
    return _wire != nullptr;
}

TransportResponse Connection::perform(const Job& job, const std::function<bool()>& expired)
{
    const double started_ms = now_ms();
    // Idle time runs from the end of the last success to now: after one ending at 1000 ms, a job
    // at 31000 is still within the limit, one at 31001 gets a new wire. On first use the empty
    // origin differs, and closing without a wire does nothing.
    if (_origin != job.base.origin || started_ms - _last_used_ms > IDLE_LIMIT_MS) {
        close();
    }
    TransportResponse response =
        _open() ? _transfer(job, started_ms, expired) : TransportResponse{TransportOutcome::cannot_connect};
    // This includes a reply that arrived whole but could not be decoded.
    if (response.outcome != TransportOutcome::success) {
        close();
        return response;
    }
    _origin = job.base.origin;
    _last_used_ms = now_ms();
    return response;
}

TransportResponse Connection::_transfer(const Job& job, double started_ms, const std::function<bool()>& expired)
{
    WireReply reply = _wire->perform(wire_request(job), expired, &now_ms);
    if (reply.outcome != TransportOutcome::success) {
        return {reply.outcome};
    }
    return _decoded(job, std::move(reply), started_ms);
}

TransportResponse Connection::_decoded(const Job& job, WireReply reply, double started_ms) const
{
    TransportTiming timing;
    timing.reused = reply.reused;
    // The wire reports readings of the same clock, so they can be subtracted. With a start at 100,
    // connected at 130, headers at 180 and decoding done at 200, the phases are 30, 50 and 20 ms.
    timing.connect_ms = reply.connected_ms - started_ms;
    timing.headers_ms = reply.headers_ms - reply.connected_ms;
    // Taken before inflation replaces the body; `decoded_bytes` is taken after it.
    timing.wire_bytes = reply.body.size();
    const QByteArray encoding = content_encoding(reply.headers);
    if (encoding == "gzip") {
        // The wire held the compressed body to the limit; here the same limit applies to the
        // inflated size, so a small reply cannot expand past it.
        Inflated inflated = inflate_gzip(reply.body, job.limit);
        if (inflated.outcome != TransportOutcome::success) {
            return {inflated.outcome};
        }
        reply.body = std::move(inflated.body);
    } else if (!encoding.isEmpty() && encoding != "identity") {
        // Only gzip was offered, so another coding such as "br" is a failure and its bytes are not
        // passed on as the body.
        return {TransportOutcome::decompression_failed};
    }
    timing.decoded_bytes = reply.body.size();
    // Covers inflation as well as receiving the body.
    timing.body_ms = now_ms() - reply.headers_ms;
    return {TransportOutcome::success, reply.status, reply.headers, reply.body, timing};
}

}  // namespace transport
