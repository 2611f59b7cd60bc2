#include "client/transport/transport_exchange.h"

#include "client/transport/transport_gzip.h"
#include "client/transport/transport_job.h"
#include "core/monotonic_clock.h"

namespace transport {

namespace {

constexpr char CONTENT_LENGTH[] = "content-length:";
constexpr char CONTENT_ENCODING[] = "content-encoding:";

bool starts_with_name(const QByteArray& line, const char* name)
{
    return line.toLower().startsWith(name);
}

// The last content-encoding line wins; its text after the colon, up to a further colon.
QByteArray content_encoding(const QList<QByteArray>& lines)
{
    QByteArray encoding;
    for (const QByteArray& line : lines) {
        if (starts_with_name(line, CONTENT_ENCODING)) {
            encoding = line.mid(int(sizeof CONTENT_ENCODING) - 1).split(':').first().trimmed().toLower();
        }
    }
    return encoding;
}

double now_ms()
{
    return MonotonicClock::instance().now_ms();
}

}  // namespace

Exchange::Exchange(const Job& job, double started_ms) : _job(job), _started_ms(started_ms) {}

Exchange::~Exchange()
{
    curl_slist_free_all(_request_headers);
}

bool Exchange::configure(CURL* easy)
{
    const QByteArray url = _job.base.url(_job.path).toUtf8();
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, url.constData()) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1)) == CURLE_OK;
    // The request goes straight to the host it names, as sent, and is never redirected.
    ok = ok && curl_easy_setopt(easy, CURLOPT_PROXY, "") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    // Gzip is inflated here, under the limit, not by the library.
    ok = ok && curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Exchange::_on_header) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_HEADERDATA, this) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Exchange::_on_body) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEDATA, this) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &Exchange::_on_connected) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PREREQDATA, this) == CURLE_OK;
    return ok && _configure_request(easy) && _configure_tls(easy);
}

bool Exchange::_configure_request(CURL* easy)
{
    for (const QByteArray& line : _job.headers) {
        _request_headers = curl_slist_append(_request_headers, line.constData());
    }
    _request_headers = curl_slist_append(_request_headers, "Accept-Encoding: gzip");
    // No waiting for "100 Continue" before a larger body.
    _request_headers = curl_slist_append(_request_headers, "Expect:");
    const QByteArray method = _job.method.toUtf8();
    bool ok = curl_easy_setopt(easy, CURLOPT_HTTPHEADER, _request_headers) == CURLE_OK;
    if (method == "HEAD") {
        ok = ok && curl_easy_setopt(easy, CURLOPT_NOBODY, 1L) == CURLE_OK;
    } else if (method != "GET" || !_job.body.isEmpty()) {
        ok = ok && curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(_job.body.size())) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_POSTFIELDS, _job.body.constData()) == CURLE_OK;
    }
    return ok && curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.constData()) == CURLE_OK;
}

bool Exchange::_configure_tls(CURL* easy)
{
    // Host names are verified whatever the trust.
    bool ok = curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    if (!_job.base.tls()) {
        return ok;
    }
    ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_EC_CURVES, TlsOptions::KEY_EXCHANGE_GROUPS) == CURLE_OK;
    if (_job.trusted_roots_pem.isEmpty()) {
        return ok;
    }
    // The configured root alone, not the platform's store beside it.
    curl_blob roots{const_cast<char*>(_job.trusted_roots_pem.constData()), size_t(_job.trusted_roots_pem.size()),
                    CURL_BLOB_COPY};
    ok = ok && curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr) == CURLE_OK;
    return ok && curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &roots) == CURLE_OK;
}

size_t Exchange::_on_header(char* data, size_t size, size_t count, void* self)
{
    return static_cast<Exchange*>(self)->_header_line(QByteArray(data, qsizetype(size * count)));
}

size_t Exchange::_header_line(const QByteArray& raw)
{
    const QByteArray line = raw.trimmed();
    if (line.startsWith("HTTP/")) {
        // A new reply begins (after an interim one): only the final reply's lines count.
        _reply_headers.clear();
    } else if (line.isEmpty()) {
        _headers_ms = now_ms();
    } else {
        _reply_headers << line;
        if (starts_with_name(line, CONTENT_LENGTH)) {
            bool ok = false;
            const qint64 declared = line.mid(int(sizeof CONTENT_LENGTH) - 1).trimmed().toLongLong(&ok);
            // Refused before any byte of the body is read.
            _too_large = ok && declared > _job.limit;
        }
    }
    return _too_large ? 0 : raw.size();
}

size_t Exchange::_on_body(char* data, size_t size, size_t count, void* self)
{
    Exchange* exchange = static_cast<Exchange*>(self);
    const qsizetype length = qsizetype(size * count);
    if (exchange->_body.size() + length > exchange->_job.limit) {
        exchange->_too_large = true;
        return 0;
    }
    exchange->_body.append(data, length);
    return size_t(length);
}

// Called once for every connection the request is about to go out on. A second call means the
// library found the kept connection cut after the request went out and would send it again on
// a new one; the server may already have acted on it (a registration, a purchase), so the
// request ends here and the caller learns that no response came.
int Exchange::_on_connected(void* self, char*, char*, int, int)
{
    auto* exchange = static_cast<Exchange*>(self);
    if (exchange->_connected_ms >= 0.0) {
        return CURL_PREREQFUNC_ABORT;
    }
    exchange->_connected_ms = now_ms();
    return CURL_PREREQFUNC_OK;
}

TransportResponse Exchange::finish(CURL* easy, CURLcode result)
{
    if (_too_large) {
        return {TransportOutcome::body_too_large};
    }
    if (result != CURLE_OK) {
        return {_failure_of(result)};
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    return _decoded(int(status));
}

TransportOutcome Exchange::_failure_of(CURLcode result) const
{
    if (_connected_ms < 0) {
        return TransportOutcome::cannot_connect;
    }
    if (_headers_ms < 0 && result != CURLE_SEND_ERROR) {
        return TransportOutcome::no_response;
    }
    return TransportOutcome::connection_error;
}

TransportResponse Exchange::_decoded(int status)
{
    TransportTiming timing;
    timing.connect_ms = _connected_ms - _started_ms;
    timing.headers_ms = _headers_ms - _connected_ms;
    timing.wire_bytes = _body.size();
    const QByteArray encoding = content_encoding(_reply_headers);
    if (encoding == "gzip") {
        Inflated inflated = inflate_gzip(_body, _job.limit);
        if (inflated.outcome != TransportOutcome::success) {
            return {inflated.outcome};
        }
        _body = std::move(inflated.body);
    } else if (!encoding.isEmpty() && encoding != "identity") {
        return {TransportOutcome::decompression_failed};
    }
    timing.decoded_bytes = _body.size();
    timing.body_ms = now_ms() - _headers_ms;
    return {TransportOutcome::success, status, _reply_headers, _body, timing};
}

}  // namespace transport
