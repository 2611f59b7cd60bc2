#pragma once

#include "support/fixture_movement.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointF>
#include <algorithm>

class FixtureServer;
class FrameClock;
class QWebSocket;

// A small scripted world behind the fixture server's WebSocket: every connecting character
// gets a snapshot of a town with itself, one monster and one rock in it, a "resync" gets a
// fresh snapshot, and a "move" walks the character there at once in an acknowledging delta.
// "steer" and "dodge" move it from the client tick they carry; each is acknowledged with
// `move_tick` and `move_seq`, and while the character stands or dodges the world's steps
// (20 a second on the frame clock) keep reporting where it is. A "chat" line comes back to
// everyone as the server's social chat record, and a "transfer" to a map the world knows
// brings the character there in a fresh snapshot. The keep-alive "ping" gets an empty delta.
// Enough to run the client against vt_fixture_server by hand. A crowd (`set_crowd`) adds
// monsters spread evenly over the map, as a server spreads its field's monsters, each walking a
// circle; all of them are moved in one delta every step, for load measurements. Most of a large
// crowd is out of the player's view.
class FixtureWorld : public QObject {
    Q_OBJECT
public:
    static constexpr double MOVE_SPEED = 200.0;
    // The own character arrives alive, at full health.
    static constexpr int OWN_HEALTH = 1280;

    // clock: the world's step clock; FrameClock::instance() when none is given.
    explicit FixtureWorld(FixtureServer& server, FrameClock* clock = nullptr);

    static QString self_id(const QString& character_id) { return "player:" + character_id; }
    // The town every character starts in: 2048 x 2048 with one rock.
    static QJsonObject town_map();

    // The map of the snapshots from now on; known to "transfer" from then on too.
    void set_map(const QJsonObject& map);
    // A map "transfer" can lead to, listed in every snapshot's `maps`.
    void add_map(const QJsonObject& map);
    QJsonObject map() const { return _map; }
    // Cuts every connection without a closing handshake, as a lost network does; the client's
    // reconnection is welcomed as any connection is.
    void drop_connections();

    // Sends a scripted frame to every connected client: a snapshot as it stands, anything else
    // as a delta on the connection's last frame.
    void push(QJsonObject frame);
    // Feature states (`alchemy`, `trial`, ...) every later snapshot and keep-alive step carries,
    // as a server's frames tell what still runs, after a reconnection too.
    void set_snapshot_states(const QJsonObject& states) { _snapshot_states = states; }
    // Sends a social payload ({"type": "social", "social": ...}) to every connected client.
    void push_social(const QJsonObject& social);
    // Walking monsters in every later snapshot, on a grid over the whole map.
    void set_crowd(int monsters) { _crowd = std::max(0, monsters); }
    int crowd() const { return _crowd; }
    // Walks the crowd on by `seconds` and sends every connected client one delta moving all of
    // it. Left to the caller (the program calls it 20 times a second), so a measurement can
    // keep the world's own work out of what it times.
    void step_crowd(double seconds);
    // A crowd monster's record as entered, and its update after `seconds` of walking.
    QJsonObject crowd_monster(int index) const;
    QJsonObject crowd_step(int index, double seconds) const;

Q_SIGNALS:
    // Every command a client sends, before the world acts on it, so tests see what arrived.
    void command_received(const QJsonObject& command);

private:
    struct Connection {
        QString character_id;
        qint64 sequence = 0;
        QPointF position{1024, 1024};
        FixtureMovement movement;
    };

    void _join(QWebSocket* socket);
    void _command(QWebSocket* socket, const QJsonObject& command);
    void _send_snapshot(QWebSocket* socket);
    void _send_position(QWebSocket* socket, const FixtureMovement::Report& report);
    void _on_frame(double seconds);
    void _send(QWebSocket* socket, QJsonObject frame);
    void _echo_chat(QWebSocket* socket, const QJsonObject& command);
    void _transfer(QWebSocket* socket, const QString& map_id);
    QPointF _crowd_home(int index) const;

    QHash<QWebSocket*, Connection> _connections;
    QJsonObject _map = town_map();
    QJsonObject _snapshot_states;
    // By id, in the order added.
    QList<QJsonObject> _maps{town_map()};
    double _step_time = 0.0;
    double _crowd_time = 0.0;
    int _crowd = 0;
    int _chat_sequence = 0;
};
