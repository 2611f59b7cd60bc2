#pragma once

#include "client/world_stream/world_stream_session.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QWebSocket>
#include <QWebSocketServer>

// The world socket of a benchmark run: a WebSocket server on the loopback address that the
// play screen's world stream connects to as to the game server, so synthetic frames travel
// the whole road of real ones (socket, the stream's decoding thread, sequencing, the world
// view and the HUD) and nothing leaves the device. Frames go out compressed, as the server
// sends them to a client that offers compression.
class local_world_link : public QObject, public WorldStreamSession {
    Q_OBJECT
public:
    static constexpr const char* INSTANCE = "benchmark";

    explicit local_world_link(QObject* parent = nullptr);
    ~local_world_link() override;

    // Listens on a free loopback port; false when none can be had.
    bool listen();
    bool connected() const { return _client != nullptr; }

    bool has_character() const override { return true; }
    WorldSocketHandshake::Error connect_world_socket(QWebSocket& socket) override;

    // Numbers the frame as the server would (a snapshot starts the count again; any other
    // frame is a delta on the last one) and sends it; its text is made here, outside the
    // client's measured work.
    void send(const QJsonObject& frame);
    // Frames that went out on the socket, of every connection.
    qint64 sent() const { return _sent; }

Q_SIGNALS:
    void client_connected();

private:
    void _accept();

    QWebSocketServer _server;
    QPointer<QWebSocket> _client;
    qint64 _sequence = 0;
    qint64 _sent = 0;
};
