/*
 * Plays the server end of the world stream on the loopback address. listen() must succeed first,
 * because connect_world_socket() builds its address from the port obtained there; _accept() then
 * adopts the connection that send() writes to. One client is served at a time, and the sequence
 * runs on across connections until a snapshot restarts it.
 */
#include "diagnostics/local_world_link.h"

#include "client/world_stream/world_packet_codec.h"
#include "client/world_stream/world_socket_handshake.h"
#include "core/gzip_codec.h"
#include "core/json_helpers.h"

#include <QWebSocket>

local_world_link::local_world_link(QObject* parent)
    : QObject(parent), _server(QStringLiteral("benchmark world"), QWebSocketServer::NonSecureMode)
{
    _server.setSupportedSubprotocols({world_packet_codec::PROTOCOL_GZIP});
    connect(&_server, &QWebSocketServer::newConnection, this, &local_world_link::_accept);
}

local_world_link::~local_world_link()
{
    if (_client != nullptr) _client->abort();
}

bool local_world_link::listen()
{
    return _server.listen(QHostAddress::LocalHost, 0);
}

WorldSocketHandshake::Error local_world_link::connect_world_socket(QWebSocket& socket)
{
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(_server.serverPort());
    return WorldSocketHandshake::open(socket, base, QStringLiteral("benchmark"), QStringLiteral("bench_0"));
}

void local_world_link::_accept()
{
    while (QWebSocket* socket = _server.nextPendingConnection()) {
        socket->setParent(this);
        // A newer connection replaces the current one, which is dropped without a closing
        // handshake.
        if (_client != nullptr) _client->abort();
        _client = socket;
        connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        Q_EMIT client_connected();
    }
}

void local_world_link::send(const QJsonObject& frame)
{
    // A frame sent without a client is dropped before it takes a number, so it leaves no gap in
    // the sequence.
    if (_client == nullptr) return;
    QJsonObject numbered = frame;
    const bool snapshot = frame.value("type") == QLatin1String("snapshot");
    // A snapshot gets sequence 1 and tick 2; the delta after it gets base 1, sequence 2 and tick
    // 4.
    _sequence = snapshot ? 1 : _sequence + 1;
    if (!snapshot) {
        numbered.insert("type", "delta");
        numbered.insert("base", _sequence - 1);
    }
    numbered.insert("instance", INSTANCE);
    numbered.insert("sequence", _sequence);
    numbered.insert("tick", _sequence * 2);
    _client->sendBinaryMessage(GzipCodec::compress(json::compact(numbered)));
    ++_sent;
}
