#include "client/transport/one_shot_fetch.h"

#include <qcoro/qcorosignal.h>

HttpRequest::Options OneShotFetch::options(const QString& url, int timeout_ms, qint64 body_limit)
{
    HttpRequest::Options options;
    options.timeout_ms = timeout_ms;
    options.body_limit = body_limit;
    if (url.startsWith("https://")) {
        options.tls = network_trust::options();
    }
    return options;
}

QCoro::Task<std::optional<OneShotFetch::Reply>> OneShotFetch::get(QString url, HttpRequest::Options options,
                                                                  QObject* owner, QPointer<HttpRequest>* running)
{
    // Not a child of the owner: the owner's destructor cancels it, and its `finished` then
    // resumes us only to release it.
    auto* request = new HttpRequest;
    if (!request->start(url, options)) {
        delete request;
        co_return Reply{};
    }
    QPointer<QObject> alive(owner);
    *running = request;
    co_await qCoro(request, &HttpRequest::finished);
    request->deleteLater();
    if (!alive) {
        co_return std::nullopt;
    }
    *running = nullptr;
    co_return Reply{request->outcome(), request->status(), request->body()};
}
