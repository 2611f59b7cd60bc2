#include "client/http_transport.h"

// Placeholder until the lane implementation lands: every request fails to connect.
http_transport::http_transport(QObject* parent) : QObject(parent) {}

http_transport::~http_transport() = default;

QCoro::Task<TransportResponse> http_transport::send(QString, QString, QString, QList<QByteArray>, QByteArray,
                                                     qint64, std::optional<TlsOptions>, int,
                                                     std::function<bool()>)
{
    co_return TransportResponse{};
}
