#pragma once

#include "client/transport/http_library.h"
#include "client/transport/network_trust.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <atomic>
#include <optional>
#include <thread>

// One HTTP GET on a thread of its own (HttpLibrary::fetch), for the update origin and the
// download mirror: no redirects followed, an optional time-out over the whole transfer, a body
// limit, and the body kept in memory or streamed into a file. Owners either await `finished`
// or poll `done()` and `bytes_received()`; `cancel()` ends it early. Without the HTTP library
// every request ends with request_failed.
class HttpRequest : public QObject {
    Q_OBJECT
public:
    using Outcome = HttpOutcome;

    struct Options {
        int timeout_ms = 0;             // 0: no limit on the whole transfer
        qint64 body_limit = -1;         // bytes; -1: no limit
        QList<QByteArray> headers;      // extra "Name: value" lines
        QString download_path;          // empty: keep the body in memory
        int read_chunk = 0;             // most bytes read from the connection at once; 0: the library's
        bool accept_gzip = false;       // ask for and inflate a gzip body (never with a range)
        std::optional<TlsOptions> tls;  // for https; none: the platform's store
    };

    explicit HttpRequest(QObject* parent = nullptr);
    // Cancels and waits for the thread, without `finished`: owners that await the request
    // keep it alive until it finished (cancel() ends it soon).
    ~HttpRequest() override;

    static QByteArray range_header(qint64 first, qint64 last);

    // Once per object. False, with nothing started, for an address that is not http(s).
    bool start(const QString& url, const Options& options);
    void cancel();

    bool done() const { return _delivered; }
    qint64 bytes_received() const { return _received.load(); }
    Outcome outcome() const { return _outcome; }
    int status() const { return _status; }
    QList<QByteArray> headers() const { return _headers; }
    QByteArray body() const { return _body; }

Q_SIGNALS:
    void finished();

private:
    void _run(QString url, Options options);
    void _deliver();

    std::thread _thread;
    std::atomic<bool> _cancelled{false};
    std::atomic<qint64> _received{0};
    bool _started = false;
    bool _delivered = false;

    // Written by the thread before it posts _deliver, read on the owner's thread after.
    Outcome _outcome = Outcome::request_failed;
    int _status = 0;
    QList<QByteArray> _headers;
    QByteArray _body;
};
