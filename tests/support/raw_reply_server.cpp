/*
 * Gives each connection one scripted reply once its request head is complete. Progress is kept in
 * properties on the socket itself, while the script is shared by all connections and read at the
 * moment of answering, so a later call to script also affects connections still waiting.
 */
#include "support/raw_reply_server.h"

RawReplyServer::RawReplyServer(QObject* parent) : QObject(parent)
{
    connect(&_server, &QTcpServer::newConnection, this, &RawReplyServer::_accept);
}

bool RawReplyServer::start()
{
    return _server.listen(QHostAddress::LocalHost, 0);
}

QString RawReplyServer::base_url() const
{
    return QString("http://127.0.0.1:%1").arg(_server.serverPort());
}

void RawReplyServer::script(const QByteArray& reply, After after)
{
    _reply = reply;
    _after = after;
}

void RawReplyServer::_accept()
{
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
        ++_connections;
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { _answer(socket); });
    }
}

void RawReplyServer::_answer(QTcpSocket* socket)
{
    // A head may arrive in pieces, even split inside the blank line, so the search covers
    // everything received so far.
    const QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    socket->setProperty("head", head);
    if (!head.contains("\r\n\r\n") || socket->property("answered").toBool()) {
        return;
    }
    socket->setProperty("answered", true);
    socket->write(_reply);
    socket->flush();
    if (_after == After::close) {
        socket->disconnectFromHost();
    }
}
