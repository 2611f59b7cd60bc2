#include "support/fixture_listener.h"

#include <QSslSocket>
#include <QTcpSocket>

namespace {

// A request head larger than this is not an upgrade we script.
constexpr qint64 MAX_HEAD_BYTES = 16 * 1024;

}  // namespace

FixtureListener::FixtureListener(std::optional<QSslConfiguration> tls, QObject* parent)
    : QTcpServer(parent), _tls(std::move(tls))
{
}

void FixtureListener::incomingConnection(qintptr descriptor)
{
    QTcpSocket* socket = nullptr;
    if (_tls) {
        auto* secure = new QSslSocket(this);
        secure->setSslConfiguration(*_tls);
        socket = secure;
    } else {
        socket = new QTcpSocket(this);
    }
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { _sort(socket); });
    // Until it is sorted the socket is ours to clean up; afterwards its new owner's.
    connect(socket, &QTcpSocket::disconnected, this, [socket] { socket->deleteLater(); });
    if (auto* secure = qobject_cast<QSslSocket*>(socket)) {
        secure->startServerEncryption();
    }
}

void FixtureListener::_sort(QTcpSocket* socket)
{
    const QByteArray head = socket->peek(MAX_HEAD_BYTES);
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0 && head.size() < MAX_HEAD_BYTES) {
        return;  // the head is still arriving
    }
    socket->disconnect(this);
    const bool upgrade = head.left(end).toLower().contains("\r\nupgrade: websocket");
    if (upgrade) {
        Q_EMIT websocket_upgrade(socket);
    } else {
        _hand_to_http(socket);
    }
}

void FixtureListener::_hand_to_http(QTcpSocket* socket)
{
    addPendingConnection(socket);
    if (hasPendingConnections()) {
        Q_EMIT newConnection();
    }
    // The head was only peeked at: the HTTP server learns of it from a fresh readyRead.
    QMetaObject::invokeMethod(
        socket, [socket] { Q_EMIT socket->readyRead(); }, Qt::QueuedConnection);
}
