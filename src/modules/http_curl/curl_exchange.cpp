#include "modules/http_curl/curl_exchange.h"

namespace {

constexpr char CONTENT_LENGTH[] = "content-length:";

}  // namespace

CurlExchange::CurlExchange(const WireRequest& request, const std::function<double()>& now_ms)
    : _request(request), _now_ms(now_ms)
{
}

CurlExchange::~CurlExchange()
{
    curl_slist_free_all(_request_headers);
}

bool CurlExchange::configure(CURL* easy)
{
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, _request.url.constData()) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1)) == CURLE_OK;
    // The request goes straight to the host it names, as sent, and is never redirected.
    ok = ok && curl_easy_setopt(easy, CURLOPT_PROXY, "") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    // The caller undoes content codings, under its limit.
    ok = ok && curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlExchange::_on_header) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_HEADERDATA, this) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlExchange::_on_body) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_WRITEDATA, this) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &CurlExchange::_on_connected) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PREREQDATA, this) == CURLE_OK;
    return ok && _configure_request(easy) && _configure_tls(easy);
}

bool CurlExchange::_configure_request(CURL* easy)
{
    for (const QByteArray& line : _request.headers) {
        _request_headers = curl_slist_append(_request_headers, line.constData());
    }
    // No waiting for "100 Continue" before a larger body.
    _request_headers = curl_slist_append(_request_headers, "Expect:");
    const QByteArray& method = _request.method;
    bool ok = curl_easy_setopt(easy, CURLOPT_HTTPHEADER, _request_headers) == CURLE_OK;
    if (method == "HEAD") {
        ok = ok && curl_easy_setopt(easy, CURLOPT_NOBODY, 1L) == CURLE_OK;
    } else if (method != "GET" || !_request.body.isEmpty()) {
        ok = ok && curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(_request.body.size())) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_POSTFIELDS, _request.body.constData()) == CURLE_OK;
    }
    return ok && curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.constData()) == CURLE_OK;
}

bool CurlExchange::_configure_tls(CURL* easy)
{
    // Host names are verified whatever the trust.
    bool ok = curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    if (!_request.tls) {
        return ok;
    }
    ok = ok && curl_easy_setopt(easy, CURLOPT_SSL_EC_CURVES, _request.key_exchange_groups.constData()) == CURLE_OK;
    const QByteArray& pem = _request.trusted_roots_pem;
    if (pem.isEmpty()) {
        return ok;
    }
    // The configured root alone, not the platform's store beside it.
    curl_blob roots{const_cast<char*>(pem.constData()), size_t(pem.size()), CURL_BLOB_COPY};
    ok = ok && curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr) == CURLE_OK;
    return ok && curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &roots) == CURLE_OK;
}

size_t CurlExchange::_on_header(char* data, size_t size, size_t count, void* self)
{
    return static_cast<CurlExchange*>(self)->_header_line(QByteArray(data, qsizetype(size * count)));
}

size_t CurlExchange::_header_line(const QByteArray& raw)
{
    const QByteArray line = raw.trimmed();
    if (line.startsWith("HTTP/")) {
        // A new reply begins (after an interim one): only the final reply's lines count.
        _reply.headers.clear();
    } else if (line.isEmpty()) {
        _reply.headers_ms = _now_ms();
    } else {
        _reply.headers << line;
        if (line.toLower().startsWith(CONTENT_LENGTH)) {
            bool ok = false;
            const qint64 declared = line.mid(int(sizeof CONTENT_LENGTH) - 1).trimmed().toLongLong(&ok);
            // Refused before any byte of the body is read.
            _too_large = ok && declared > _request.limit;
        }
    }
    return _too_large ? 0 : raw.size();
}

size_t CurlExchange::_on_body(char* data, size_t size, size_t count, void* self)
{
    auto* exchange = static_cast<CurlExchange*>(self);
    const qsizetype length = qsizetype(size * count);
    if (exchange->_reply.body.size() + length > exchange->_request.limit) {
        exchange->_too_large = true;
        return 0;
    }
    exchange->_reply.body.append(data, length);
    return size_t(length);
}

// Called once for every connection the request is about to go out on. A second call means
// libcurl found the kept connection cut after the request went out and would send it again on
// a new one; the server may already have acted on it (a registration, a purchase), so the
// request ends here and the caller learns that no response came.
int CurlExchange::_on_connected(void* self, char*, char*, int, int)
{
    auto* exchange = static_cast<CurlExchange*>(self);
    if (exchange->_reply.connected_ms >= 0.0) {
        return CURL_PREREQFUNC_ABORT;
    }
    exchange->_reply.connected_ms = exchange->_now_ms();
    return CURL_PREREQFUNC_OK;
}

WireReply CurlExchange::finish(CURL* easy, CURLcode result)
{
    if (_too_large) {
        return {TransportOutcome::body_too_large};
    }
    if (result != CURLE_OK) {
        return {_failure_of(result)};
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    _reply.outcome = TransportOutcome::success;
    _reply.status = int(status);
    return std::move(_reply);
}

TransportOutcome CurlExchange::_failure_of(CURLcode result) const
{
    if (_reply.connected_ms < 0) {
        return TransportOutcome::cannot_connect;
    }
    if (_reply.headers_ms < 0 && result != CURLE_SEND_ERROR) {
        return TransportOutcome::no_response;
    }
    return TransportOutcome::connection_error;
}
