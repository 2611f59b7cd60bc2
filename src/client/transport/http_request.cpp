/*
 * Runs one blocking fetch on a thread of its own and hands the result back to the object's thread.
 * `start` launches `_run`, which stores the reply in the members and then queues `_deliver`; that
 * marks the request done and emits the signal. Only the cancel flag and the byte counter are
 * shared while the fetch runs, and both are atomic.
 */
#include "client/transport/http_request.h"

#include "core/log_categories.h"

#include <QUrl>
#include <system_error>

HttpRequest::HttpRequest(QObject* parent) : QObject(parent) {}

HttpRequest::~HttpRequest()
{
    // Cancel comes before the join, which would otherwise block until the transfer ended by
    // itself.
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
    try {
        _thread = std::thread(&HttpRequest::_run, this, url, options);
    } catch (const std::system_error&) {
        qCWarning(vt_net) << "Request thread could not be started";
        return false;
    }
    // Set only once the thread exists, so a failed launch leaves the object free to be started
    // again.
    _started = true;
    return true;
}

void HttpRequest::cancel()
{
    _cancelled.store(true);
}

// On the request's thread, which is also the one that waits for the HTTP library's module.
void HttpRequest::_run(QString url, Options options)
{
    FetchRequest request{url.toUtf8(),          options.timeout_ms, options.body_limit, options.headers,
                         options.download_path, options.read_chunk, options.accept_gzip};
    if (options.tls) {
        request.trusted_roots_pem = options.tls->roots_pem();
    }
    HttpLibrary* library = HttpLibrary::get();
    // Without the library the default reply stands in, whose outcome is request_failed, so
    // `finished` is still emitted.
    const FetchReply reply = library ? library->fetch(request, _received, _cancelled) : FetchReply{};
    _outcome = reply.outcome;
    _status = reply.status;
    _headers = reply.headers;
    _body = reply.body;
    // Must stay last: the queued call is what tells the owner's thread that the fields above are
    // written.
    QMetaObject::invokeMethod(this, &HttpRequest::_deliver, Qt::QueuedConnection);
}

void HttpRequest::_deliver()
{
    _delivered = true;
    Q_EMIT finished();
}
