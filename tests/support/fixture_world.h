#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointF>

class FixtureServer;
class QWebSocket;

// A small scripted world behind the fixture server's WebSocket: every connecting character
// gets a snapshot of a town with itself and one monster in it, a "resync" gets a fresh
// snapshot, and a "move" walks the character there at once in an acknowledging delta.
// Enough to run the client against vt_fixture_server by hand.
class FixtureWorld : public QObject {
    Q_OBJECT
public:
    explicit FixtureWorld(FixtureServer& server);

    static QString self_id(const QString& character_id) { return "player:" + character_id; }

private:
    struct Connection {
        QString character_id;
        qint64 sequence = 0;
        QPointF position{1024, 1024};
    };

    void _join(QWebSocket* socket);
    void _command(QWebSocket* socket, const QJsonObject& command);
    void _send_snapshot(QWebSocket* socket);
    void _send(QWebSocket* socket, QJsonObject frame);

    QHash<QWebSocket*, Connection> _connections;
};
