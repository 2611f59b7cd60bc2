#pragma once

#include <QSslConfiguration>
#include <QTcpServer>
#include <optional>

class QTcpSocket;

// The fixture server's one listening port. It looks at the head of each new connection
// without consuming it: WebSocket upgrades go out through websocket_upgrade, every other
// connection becomes a pending connection of this server for the bound HTTP server.
// QHttpServer alone cannot take the upgrades when a missing-handler answers every request,
// nor be told which subprotocols to accept.
class FixtureListener : public QTcpServer {
    Q_OBJECT
public:
    // tls: every connection is a QSslSocket that first completes a server handshake.
    explicit FixtureListener(std::optional<QSslConfiguration> tls, QObject* parent = nullptr);

Q_SIGNALS:
    void websocket_upgrade(QTcpSocket* socket);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void _sort(QTcpSocket* socket);
    void _hand_to_http(QTcpSocket* socket);

    std::optional<QSslConfiguration> _tls;
};
