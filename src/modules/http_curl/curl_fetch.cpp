/*
 * Runs one HTTP transfer to its end on the calling thread with a libcurl easy handle. During the
 * transfer libcurl calls back into the object, which gathers headers, stores the body in memory or
 * a file, publishes the byte count and watches the cancel flag. Callbacks can only tell libcurl to
 * stop, so they record the reason in flags, and _outcome_of reads those before libcurl's own code.
 * Counters and buffers are not reset, so an object serves a single run.
 */
#include "modules/http_curl/curl_fetch.h"

namespace {

bool is_tls_failure(CURLcode code)
{
    switch (code) {
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_USE_SSL_FAILED:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The request, counter and flag are held by reference and must outlive the run.
CurlFetch::CurlFetch(const FetchRequest& request, std::atomic<qint64>& received, const std::atomic<bool>& cancelled)
    : _request(request), _received(received), _cancelled(cancelled)
{
}

FetchReply CurlFetch::run()
{
    // Opened before any network work, so an unusable path costs no request. Truncating discards
    // what the file held before.
    if (!_request.download_path.isEmpty()) {
        _file = std::make_unique<QFile>(_request.download_path);
        if (!_file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return {HttpOutcome::download_file_open_failed};
        }
    }
    curl_slist* header_list = nullptr;
    for (const QByteArray& header : _request.headers) {
        header_list = curl_slist_append(header_list, header.constData());
    }
    CURL* curl = curl_easy_init();
    // Stands if no handle could be made, and then maps to request_failed with status 0.
    CURLcode code = CURLE_FAILED_INIT;
    bool redirected = false;
    long status = 0;
    if (curl) {
        _configure(curl, header_list);
        code = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        // The address belongs to the handle, so only its presence is kept before cleanup frees it.
        char* location = nullptr;
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
        redirected = location != nullptr;
        curl_easy_cleanup(curl);
    }
    // libcurl uses the list without copying it, so it can be freed only after the transfer.
    curl_slist_free_all(header_list);
    // QFile buffers writes, so a full disk may show up only at this flush. It has to happen before
    // the outcome is worked out.
    if (_file && (!_file->flush() || _file->error() != QFileDevice::NoError)) {
        _write_failed = true;
    }
    FetchReply reply{_outcome_of(code, redirected), int(status)};
    // Other outcomes carry the status but no headers or body. For a download the body is empty
    // here, as the bytes went to the file.
    if (reply.outcome == HttpOutcome::success) {
        reply.headers = _headers;
        reply.body = _body;
    }
    return reply;
}

void CurlFetch::_configure(CURL* curl, curl_slist* headers)
{
    curl_easy_setopt(curl, CURLOPT_URL, _request.url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl takes 0 as no time limit.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(_request.timeout_ms));
    if (_request.read_chunk > 0) {
        curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, static_cast<long>(_request.read_chunk));
    }
    // With gzip a declared length counts compressed bytes, so the limit is left to _take_body,
    // which counts them after decoding.
    if (_request.accept_gzip) {
        curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip");
    } else if (_request.body_limit >= 0) {
        // Refuses a declared length over the limit before any byte is read.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_request.body_limit));
    }
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray& roots = _request.trusted_roots_pem;
    if (!roots.isEmpty()) {
        // The copy flag makes libcurl keep its own bytes, so this local blob may go out of scope
        // before the transfer.
        curl_blob blob{const_cast<char*>(roots.constData()), static_cast<size_t>(roots.size()), CURL_BLOB_COPY};
        curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &blob);
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CurlFetch::_on_body);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &CurlFetch::_on_header);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
    // Progress reporting is off by default, and without this line the cancel check would never be
    // called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CurlFetch::_on_progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
}

size_t CurlFetch::_on_body(char* data, size_t size, size_t count, void* self)
{
    return static_cast<CurlFetch*>(self)->_take_body(data, static_cast<qint64>(size * count));
}

size_t CurlFetch::_take_body(const char* data, qint64 length)
{
    // A negative limit means none. With a limit of 1000 and 900 bytes written, a piece of 100 is
    // accepted and one of 101 is refused whole. Returning less than the offered length makes
    // libcurl stop.
    if (_request.body_limit >= 0 && _written + length > _request.body_limit) {
        _too_large = true;
        return 0;
    }
    if (_file) {
        if (_file->write(data, length) != length) {
            _write_failed = true;
            return 0;
        }
    } else {
        _body.append(data, length);
    }
    _written += length;
    // Stored only after the bytes are kept, so a reader on another thread never sees more than was
    // taken.
    _received.store(_written);
    return static_cast<size_t>(length);
}

size_t CurlFetch::_on_header(char* data, size_t size, size_t count, void* self)
{
    // Trimming removes the line ending, which turns the blank line closing the headers into an
    // empty one.
    static_cast<CurlFetch*>(self)->_take_header(QByteArray(data, static_cast<qsizetype>(size * count)).trimmed());
    return size * count;
}

void CurlFetch::_take_header(const QByteArray& line)
{
    if (line.startsWith("HTTP/")) {
        // A new status line (after 100 Continue, say): only the final reply's headers count.
        _headers.clear();
        _chunked = false;
    } else if (!line.isEmpty()) {
        _headers << line;
        const QByteArray lowered = line.toLower();
        // Remembered so that a broken transfer can later be told apart as a chunking error.
        if (lowered.startsWith("transfer-encoding:") && lowered.contains("chunked")) {
            _chunked = true;
        }
    }
}

int CurlFetch::_on_progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A non-zero return makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK, reported as
    // cancelled.
    return static_cast<CurlFetch*>(self)->_cancelled.load() ? 1 : 0;
}

HttpOutcome CurlFetch::_outcome_of(CURLcode code, bool redirected) const
{
    // The flags go first: a body refused by _take_body also ends in CURLE_WRITE_ERROR, which alone
    // would read as a failed file write.
    if (_too_large) return HttpOutcome::body_too_large;
    if (_write_failed) return HttpOutcome::download_file_write_failed;
    if (is_tls_failure(code)) return HttpOutcome::tls_handshake_failed;
    switch (code) {
        case CURLE_OK:
            // Redirects are not followed, so libcurl counts one as a completed transfer and only
            // the redirect address reveals it.
            return redirected ? HttpOutcome::redirect_refused : HttpOutcome::success;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpOutcome::cannot_resolve;
        case CURLE_COULDNT_CONNECT:
            return HttpOutcome::cannot_connect;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpOutcome::timed_out;
        case CURLE_GOT_NOTHING:
            return HttpOutcome::no_response;
        case CURLE_BAD_CONTENT_ENCODING:
            return HttpOutcome::decompression_failed;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpOutcome::body_too_large;
        case CURLE_ABORTED_BY_CALLBACK:
            return HttpOutcome::cancelled;
        case CURLE_WRITE_ERROR:
            return HttpOutcome::download_file_write_failed;
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
            // A chunked reply that breaks off or whose chunk sizes do not add up.
            return _chunked ? HttpOutcome::chunked_size_mismatch : HttpOutcome::connection_error;
        default:
            return HttpOutcome::request_failed;
    }
}
