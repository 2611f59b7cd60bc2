#pragma once

#include "client/transport/http_request.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class FrameClock;

// One range request for a segment of a resource pack, streamed into a file and polled on
// the frames of the main thread. A watch looks at the bytes received every half second and
// cancels the request when none came for the stall limit; the outcome is then timed out.
class PatchSegmentRequest {
public:
    static constexpr int CHUNK = 524288;
    static constexpr double WATCH_MSEC = 500.0;

    struct Result {
        HttpRequest::Outcome outcome = HttpRequest::Outcome::request_failed;
        int status = 0;
        QList<QByteArray> headers;
    };

    explicit PatchSegmentRequest(FrameClock* frames);

    // GET url with "Range: bytes=first-(first + length - 1)" into download_path, no overall
    // time-out, no redirects, a body limit of length. False when it cannot be started.
    bool start(const QString& url, qint64 first, qint64 length, const QString& download_path,
               const std::optional<TlsOptions>& tls);
    QCoro::Task<Result> finish(double stall_msec);
    qint64 bytes_received() const { return _request.bytes_received(); }
    void cancel() { _request.cancel(); }

private:
    FrameClock* _frames;
    HttpRequest _request;
};
