/*
 * Listens on a loopback port, gathers each connection's bytes until complete_body() finds a whole
 * request, then stores the body and aborts the socket without writing a reply.
 */
#include "support/connection_dropper.h"

#include <QTcpSocket>
#include <optional>

namespace {

// The body once the head and Content-Length bytes are in; none while incomplete.
std::optional<QByteArray> complete_body(const QByteArray& received)
{
    const qsizetype head_end = received.indexOf("\r\n\r\n");
    if (head_end < 0) {
        return std::nullopt;
    }
    // Without a Content-Length line this stays 0, and the request counts as complete with an empty
    // body once its head is in.
    qsizetype length = 0;
    for (const QByteArray& line : received.left(head_end).split('\n')) {
        if (line.toLower().startsWith("content-length:")) {
            length = line.mid(15).trimmed().toLongLong();
        }
    }
    const QByteArray body = received.mid(head_end + 4);
    return body.size() >= length ? std::optional<QByteArray>(body.left(length)) : std::nullopt;
}

}  // namespace

ConnectionDropper::ConnectionDropper(QObject* parent) : QObject(parent)
{
    connect(&_server, &QTcpServer::newConnection, this, &ConnectionDropper::_accept);
}

bool ConnectionDropper::start()
{
    // Port 0 lets the system pick a free one, so base_url() is meaningful only after this has
    // succeeded.
    return _server.listen(QHostAddress::LocalHost, 0);
}

QString ConnectionDropper::base_url() const
{
    return QString("http://127.0.0.1:%1").arg(_server.serverPort());
}

void ConnectionDropper::_accept()
{
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // One request may arrive in several pieces, so they are joined on the socket itself.
            socket->setProperty("received", socket->property("received").toByteArray() + socket->readAll());
            if (const auto body = complete_body(socket->property("received").toByteArray())) {
                _bodies << *body;
                socket->abort();
            }
        });
    }
}
