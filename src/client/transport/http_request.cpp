#include "client/transport/http_request.h"

#include "core/log_categories.h"

#include <QFile>
#include <QUrl>
#include <curl/curl.h>
#include <memory>
#include <mutex>

// Everything one transfer needs on its thread; the callbacks see only this.
struct HttpRequest::Transfer {
    std::atomic<qint64>* received = nullptr;
    qint64 limit = -1;
    qint64 written = 0;
    std::unique_ptr<QFile> file;
    QByteArray body;
    QList<QByteArray> headers;
    bool chunked = false;
    bool too_large = false;
    bool write_failed = false;
};

namespace {

size_t on_body(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<HttpRequest::Transfer*>(user);
    const auto length = static_cast<qint64>(size * count);
    if (transfer->limit >= 0 && transfer->written + length > transfer->limit) {
        transfer->too_large = true;
        return 0;
    }
    if (transfer->file) {
        if (transfer->file->write(data, length) != length) {
            transfer->write_failed = true;
            return 0;
        }
    } else {
        transfer->body.append(data, length);
    }
    transfer->written += length;
    transfer->received->store(transfer->written);
    return static_cast<size_t>(length);
}

size_t on_header(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<HttpRequest::Transfer*>(user);
    const QByteArray line = QByteArray(data, static_cast<qsizetype>(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        // A new status line (after 100 Continue, say): only the final reply's headers count.
        transfer->headers.clear();
        transfer->chunked = false;
    } else if (!line.isEmpty()) {
        transfer->headers << line;
        const QByteArray lowered = line.toLower();
        if (lowered.startsWith("transfer-encoding:") && lowered.contains("chunked")) {
            transfer->chunked = true;
        }
    }
    return size * count;
}

int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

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

using Outcome = HttpRequest::Outcome;

Outcome outcome_of(CURLcode code, const HttpRequest::Transfer& transfer, bool redirected)
{
    if (transfer.too_large) return Outcome::body_too_large;
    if (transfer.write_failed) return Outcome::download_file_write_failed;
    if (is_tls_failure(code)) return Outcome::tls_handshake_failed;
    switch (code) {
        case CURLE_OK:
            return redirected ? Outcome::redirect_refused : Outcome::success;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return Outcome::cannot_resolve;
        case CURLE_COULDNT_CONNECT:
            return Outcome::cannot_connect;
        case CURLE_OPERATION_TIMEDOUT:
            return Outcome::timed_out;
        case CURLE_GOT_NOTHING:
            return Outcome::no_response;
        case CURLE_BAD_CONTENT_ENCODING:
            return Outcome::decompression_failed;
        case CURLE_FILESIZE_EXCEEDED:
            return Outcome::body_too_large;
        case CURLE_ABORTED_BY_CALLBACK:
            return Outcome::cancelled;
        case CURLE_WRITE_ERROR:
            return Outcome::download_file_write_failed;
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
            // A chunked reply that breaks off or whose chunk sizes do not add up.
            return transfer.chunked ? Outcome::chunked_size_mismatch : Outcome::connection_error;
        default:
            return Outcome::request_failed;
    }
}

void configure(CURL* curl, const QByteArray& url, const HttpRequest::Options& options, curl_slist* headers)
{
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout_ms));
    if (options.read_chunk > 0) {
        curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, static_cast<long>(options.read_chunk));
    }
    if (options.accept_gzip) {
        curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip");
    } else if (options.body_limit >= 0) {
        // Refuses a declared length over the limit before any byte is read.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.body_limit));
    }
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
}

}  // namespace

HttpRequest::HttpRequest(QObject* parent) : QObject(parent) {}

HttpRequest::~HttpRequest()
{
    cancel();
    if (_thread.joinable()) {
        _thread.join();
    }
}

QByteArray HttpRequest::range_header(qint64 first, qint64 last)
{
    return QByteArray("Range: bytes=") + QByteArray::number(first) + '-' + QByteArray::number(last);
}

bool HttpRequest::start(const QString& url, const Options& options)
{
    const QUrl parsed(url);
    const QString scheme = parsed.scheme().toLower();
    if (_started || !parsed.isValid() || parsed.host().isEmpty() || (scheme != "http" && scheme != "https")) {
        return false;
    }
    static std::once_flag curl_ready;
    std::call_once(curl_ready, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    try {
        _thread = std::thread(&HttpRequest::_run, this, url, options);
    } catch (const std::system_error&) {
        qCWarning(vt_net) << "Request thread could not be started";
        return false;
    }
    _started = true;
    return true;
}

void HttpRequest::cancel()
{
    _cancelled.store(true);
}

void HttpRequest::_run(QString url, Options options)
{
    Transfer transfer;
    transfer.received = &_received;
    transfer.limit = options.body_limit;
    if (!options.download_path.isEmpty()) {
        transfer.file = std::make_unique<QFile>(options.download_path);
        if (!transfer.file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            _outcome = Outcome::download_file_open_failed;
            QMetaObject::invokeMethod(this, &HttpRequest::_deliver, Qt::QueuedConnection);
            return;
        }
    }
    curl_slist* header_list = nullptr;
    for (const QByteArray& header : options.headers) {
        header_list = curl_slist_append(header_list, header.constData());
    }
    CURL* curl = curl_easy_init();
    const QByteArray url_bytes = url.toUtf8();
    CURLcode code = CURLE_FAILED_INIT;
    bool redirected = false;
    if (curl) {
        configure(curl, url_bytes, options, header_list);
        const QByteArray roots = options.tls ? options.tls->roots_pem() : QByteArray();
        if (!roots.isEmpty()) {
            curl_blob blob{const_cast<char*>(roots.constData()), static_cast<size_t>(roots.size()), CURL_BLOB_COPY};
            curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &blob);
        }
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, on_header);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &_cancelled);
        code = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        char* location = nullptr;
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
        redirected = location != nullptr;
        _status = static_cast<int>(status);
        curl_easy_cleanup(curl);
    }
    curl_slist_free_all(header_list);
    if (transfer.file && (!transfer.file->flush() || transfer.file->error() != QFileDevice::NoError)) {
        transfer.write_failed = true;
    }
    _outcome = outcome_of(code, transfer, redirected);
    if (_outcome == Outcome::success) {
        _headers = transfer.headers;
        _body = transfer.body;
    }
    QMetaObject::invokeMethod(this, &HttpRequest::_deliver, Qt::QueuedConnection);
}

void HttpRequest::_deliver()
{
    _delivered = true;
    Q_EMIT finished();
}
