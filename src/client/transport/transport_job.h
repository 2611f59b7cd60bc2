#pragma once

#include "client/transport/http_transport.h"
#include "client/transport/transport_base.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

namespace transport {

// What one request asks for.
struct JobRequest {
    Base base;
    QString path;  // with its query
    QString method;
    QList<QByteArray> headers;  // "Name: value" lines, in order
    QByteArray body;
    qint64 limit = 0;              // largest body, before and after inflation
    QByteArray trusted_roots_pem;  // empty: the platform's trust store
    double deadline_ms = 0.0;      // monotonic time after which the request fails
};

// One request, handed from the main thread to a lane's worker. The worker reads the
// fields while it performs the job; the main thread does not touch the job from the
// moment it is submitted until completed is raised.
class Job : public QObject, public JobRequest {
    Q_OBJECT
public:
    explicit Job(JobRequest request);

    // Main thread: raises completed, once.
    void finish(const TransportResponse& response);

Q_SIGNALS:
    void completed(const TransportResponse& response);
};

}  // namespace transport
