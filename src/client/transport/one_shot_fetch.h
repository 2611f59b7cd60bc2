#pragma once

#include "client/transport/http_request.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// One GET of the update origin awaited on the owner's thread, as the patch client, the
// release check and the update notices make it: the request runs on its own thread, the
// owner keeps a pointer to it so its destructor can cancel it, and the awaiting code learns
// when the owner went meanwhile.
class OneShotFetch {
public:
    struct Reply {
        HttpRequest::Outcome outcome = HttpRequest::Outcome::request_failed;
        int status = 0;
        QByteArray body;

        bool ok() const { return outcome == HttpRequest::Outcome::success && status == 200; }
    };

    // The time-out and body limit, with the TLS options of network_trust for an https address.
    static HttpRequest::Options options(const QString& url, int timeout_ms, qint64 body_limit);
    // `running` is a member of `owner`; it points at the request while it runs. A request that
    // cannot be started gives a failed reply at once. Empty when the owner was destroyed
    // while waiting: touch nothing of it then.
    static QCoro::Task<std::optional<Reply>> get(QString url, HttpRequest::Options options, QObject* owner,
                                                 QPointer<HttpRequest>* running);

    OneShotFetch() = delete;
};
