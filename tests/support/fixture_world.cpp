/*
 * Plays the world's side of the WebSocket stream for every socket the fixture server accepts. A
 * new socket is registered with its own position, movement and frame sequence and gets a snapshot;
 * after that its commands, the clock's steps and scripted pushes produce deltas. World frames go
 * out through _send, which numbers them per connection, so a delta must take its base from the
 * sequence before that call. Social payloads bypass the numbering. The current map, the known maps
 * and the crowd are shared by all connections.
 */
#include "support/fixture_world.h"

#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "support/fixture_server.h"

#include <QJsonArray>
#include <QUrlQuery>
#include <QWebSocket>
#include <algorithm>
#include <cmath>

namespace {

// Stamped on every world frame by _send, and unchanged by a transfer to another map.
const QString INSTANCE = "fixture:town:1";

const double STEP_SECONDS = 0.05;
// Each crowd monster walks a circle of this radius around its grid point.
const double CROWD_RADIUS = 30.0;

QJsonObject point(QPointF position)
{
    return {{"x", position.x()}, {"y", position.y()}};
}

}  // namespace

QJsonObject FixtureWorld::town_map()
{
    const QJsonObject rock{{"kind", "rock"}, {"x", 900}, {"y", 1100}, {"w", 120}, {"h", 60}};
    return {{"id", "town"},   {"name", "青云镇"}, {"width", 2048},
            {"height", 2048}, {"theme", "town"},  {"obstacles", QJsonArray{rock}}};
}

// Nothing is sent here: a connected client keeps its old map, and its movement the old
// configuration, until its next snapshot.
void FixtureWorld::set_map(const QJsonObject& map)
{
    _map = map;
    add_map(map);
}

void FixtureWorld::add_map(const QJsonObject& map)
{
    // Ids stay unique: a map with a known id replaces the old one in its place, so the listed
    // order holds. The current map is a separate copy and does not change with it.
    for (QJsonObject& known : _maps) {
        if (known.value("id") == map.value("id")) {
            known = map;
            return;
        }
    }
    _maps.append(map);
}

void FixtureWorld::drop_connections()
{
    // keys() returns a copy, which matters because abort() can emit disconnected, whose handler
    // removes the entry from the hash during the loop.
    for (QWebSocket* socket : _connections.keys()) {
        socket->abort();
    }
}

// The server becomes the parent and deletes the world with itself, so callers create it with new
// and do not delete it.
FixtureWorld::FixtureWorld(FixtureServer& server, FrameClock* clock) : QObject(&server)
{
    connect(&server, &FixtureServer::websocket_connected, this, &FixtureWorld::_join);
    connect(clock ? clock : &FrameClock::instance(), &FrameClock::frame, this, &FixtureWorld::_on_frame);
}

void FixtureWorld::_join(QWebSocket* socket)
{
    const QUrlQuery query(socket->requestUrl());
    Connection connection;
    // Full decoding turns c%201 into "c 1", the form that then goes into the entity id.
    connection.character_id = query.queryItemValue("character_id", QUrl::FullyDecoded);
    // The entry must be in place before the snapshot below, which reads the character and position
    // from it.
    _connections.insert(socket, connection);
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, socket](const QString& text) { _command(socket, json::parse_object(text.toUtf8())); });
    // Without this removal the loops over _connections would go on using a closed socket.
    connect(socket, &QWebSocket::disconnected, this, [this, socket] { _connections.remove(socket); });
    _send_snapshot(socket);
}

// Unknown types are announced by the signal and then ignored, with no reply.
void FixtureWorld::_command(QWebSocket* socket, const QJsonObject& command)
{
    Q_EMIT command_received(command);
    const QString type = json::text(command, "type");
    if (type == "resync") {
        _send_snapshot(socket);
    } else if (type == "move") {
        Connection& connection = _connections[socket];
        const QJsonObject target = json::object(command, "target");
        connection.position = QPointF(json::number(target, "x"), json::number(target, "y"));
        // The movement and the stored position are set together, so later steps and snapshots both
        // continue from the target.
        connection.movement.place(connection.position);
        const QJsonObject update{{"entity_id", self_id(connection.character_id)},
                                 {"position", point(connection.position)}};
        // base is read before _send raises the sequence: after frame 3 this delta has base 3 and
        // goes out as sequence 4.
        _send(socket, {{"type", "delta"},
                       {"base", connection.sequence},
                       {"ack", json::integer(command, "sequence")},
                       {"update", QJsonArray{update}}});
    } else if (type == "steer" || type == "dodge") {
        _send_position(socket, _connections[socket].movement.apply(command));
    } else if (type == "chat") {
        _echo_chat(socket, command);
    } else if (type == "transfer") {
        _transfer(socket, json::text(command, "map_id"));
    } else if (type == "ping") {
        // A server steps its world all the time; this one stays silent between events, so the
        // keep-alive gets a step and a client is never left without a message. A server's step
        // carries the running feature states (a brew, a trial) again: absent, they would end.
        QJsonObject step = _snapshot_states;
        // Inserted after the states were copied, so the frame's own type and base win over states
        // of the same name.
        step.insert("type", "delta");
        step.insert("base", _connections[socket].sequence);
        _send(socket, step);
    }
}

// An id that is not in _maps is ignored without an answer. _map is shared, so other clients see
// the new map in their next snapshot as well, and the character keeps its coordinates.
void FixtureWorld::_transfer(QWebSocket* socket, const QString& map_id)
{
    for (const QJsonObject& known : std::as_const(_maps)) {
        if (known.value("id").toString() == map_id) {
            _map = known;
            _send_snapshot(socket);
            return;
        }
    }
}

void FixtureWorld::_send_position(QWebSocket* socket, const FixtureMovement::Report& report)
{
    Connection& connection = _connections[socket];
    // Stored so that a later snapshot starts the character where the last report left it.
    connection.position = report.position;
    const QJsonObject update{{"entity_id", self_id(connection.character_id)}, {"position", point(report.position)}};
    _send(socket, {{"type", "delta"},
                   {"base", connection.sequence},
                   {"ack", report.move_seq},
                   {"move_tick", report.move_tick},
                   {"move_seq", report.move_seq},
                   {"update", QJsonArray{update}}});
}

void FixtureWorld::_on_frame(double seconds)
{
    _step_time += seconds;
    // Frame times add up and are spent in whole steps, so the pace does not depend on the frame
    // rate: a 0.12 s frame runs two steps and leaves 0.02 s for the next.
    while (_step_time >= STEP_SECONDS) {
        _step_time -= STEP_SECONDS;
        for (QWebSocket* socket : _connections.keys()) {
            const auto connection = _connections.find(socket);  // it may have closed meanwhile
            if (connection == _connections.end()) {
                continue;
            }
            // A step without a report sends nothing to this client.
            if (const std::optional<FixtureMovement::Report> report = connection->movement.step()) {
                _send_position(socket, *report);
            }
        }
    }
}

void FixtureWorld::_send_snapshot(QWebSocket* socket)
{
    Connection& connection = _connections[socket];
    // _send raises this to 1, so a snapshot is always sequence 1 and the next delta has base 1.
    // The position is kept, so a resync does not move the character.
    connection.sequence = 0;
    const QString self = self_id(connection.character_id);
    // Every snapshot brings the client a new own actor, whose client ticks start again.
    connection.movement = FixtureMovement();
    connection.movement.configure(_map, MOVE_SPEED);
    connection.movement.place(connection.position);
    const QJsonObject player{{"id", self},
                             {"kind", "player"},
                             {"name", "测试角色"},
                             {"position", point(connection.position)},
                             {"health_current", OWN_HEALTH},
                             {"attributes", QJsonObject{{"move_speed", MOVE_SPEED}, {"health", OWN_HEALTH}}}};
    const QJsonObject monster{{"id", "monster:1"},
                              {"kind", "monster"},
                              {"name", "山林野狼"},
                              {"health_current", 120},
                              {"attributes", QJsonObject{{"health", 120}}},
                              {"position", point({1200, 980})}};
    QJsonArray enter{player, monster};
    // Crowd monsters enter at their starting angle even when the crowd has been walking; the next
    // step_crowd delta brings them to the current one.
    for (int index = 0; index < _crowd; ++index) {
        enter.append(crowd_monster(index));
    }
    QJsonArray maps;
    for (const QJsonObject& known : std::as_const(_maps)) {
        maps.append(QJsonObject{{"id", known.value("id")}, {"name", known.value("name")}});
    }
    // The states go in first, so the snapshot's own keys replace any with the same name.
    QJsonObject frame = _snapshot_states;
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, QJsonValue>>{
             {"type", "snapshot"}, {"map", _map}, {"maps", maps}, {"self", self}, {"enter", enter}}) {
        frame.insert(QLatin1String(key), value);
    }
    _send(socket, frame);
}

// The crowd's grid cells are as near square as the map allows, one monster in the middle of each.
QPointF FixtureWorld::_crowd_home(int index) const
{
    // A floor of 1 keeps a map without a size from causing a division by zero.
    const double width = std::max(1.0, json::number(_map, "width"));
    const double height = std::max(1.0, json::number(_map, "height"));
    // Ten monsters on 2048 x 2048 give 4 columns (the root 3.16 rounded up) and 3 rows. Index 5
    // falls in column 1, row 1, at (768, 1024).
    const int columns = std::max(1, int(std::ceil(std::sqrt(_crowd * width / height))));
    const int rows = std::max(1, (_crowd + columns - 1) / columns);
    return {(index % columns + 0.5) * width / columns, (index / columns + 0.5) * height / rows};
}

QJsonObject FixtureWorld::crowd_monster(int index) const
{
    return {{"id", QStringLiteral("crowd:%1").arg(index)},
            {"kind", "monster"},
            {"name", index % 2 == 0 ? "山林野狼" : "野猪"},
            {"health_current", 120},
            {"attributes", QJsonObject{{"health", 120}, {"move_speed", 120}}},
            {"position", crowd_step(index, 0.0).value("position")}};
}

QJsonObject FixtureWorld::crowd_step(int index, double seconds) const
{
    // seconds is the total walking time, not a step, so rounding errors do not build up in the
    // position. At 1.5 radians a second a circle takes about 4.2 s, and adding the index keeps
    // neighbours out of phase.
    const double angle = seconds * 1.5 + index;
    const QPointF at = _crowd_home(index) + QPointF(std::cos(angle), std::sin(angle)) * CROWD_RADIUS;
    return {{"entity_id", QStringLiteral("crowd:%1").arg(index)},
            {"position", point(at)},
            {"state", "move"},
            {"facing", angle + M_PI / 2}};
}

void FixtureWorld::step_crowd(double seconds)
{
    // The time advances even with no client connected, and a crowd of 0 still pushes a delta with
    // an empty update.
    _crowd_time += seconds;
    QJsonArray update;
    for (int index = 0; index < _crowd; ++index) {
        update.append(crowd_step(index, _crowd_time));
    }
    push({{"update", update}});
}

void FixtureWorld::push(QJsonObject frame)
{
    const bool snapshot = json::text(frame, "type") == "snapshot";
    for (QWebSocket* socket : _connections.keys()) {
        if (snapshot) {
            // A scripted snapshot restarts the numbering as _send_snapshot does, but leaves the
            // stored position and movement alone.
            _connections[socket].sequence = 0;
        } else {
            frame.insert("type", "delta");
            // Set anew for each socket, because connections that joined or resynced at different
            // times stand at different sequences.
            frame.insert("base", _connections[socket].sequence);
        }
        _send(socket, frame);
    }
}

void FixtureWorld::_echo_chat(QWebSocket* socket, const QJsonObject& command)
{
    // value() reads a copy and, unlike operator[], adds no entry for an unknown socket.
    const QString sender = _connections.value(socket).character_id;
    push_social({{"chat", QJsonObject{{"channel", json::text(command, "channel", "world")},
                                      {"name", "测试角色"},
                                      {"message", json::text(command, "message")},
                                      {"sender_id", sender},
                                      {"id", QStringLiteral("chat-%1").arg(++_chat_sequence)}}}});
}

// Social payloads stand outside the frame sequence: the next delta still builds on the last
// world frame.
void FixtureWorld::push_social(const QJsonObject& social)
{
    // Sent straight through send_frame, so it has no instance, sequence or tick.
    const QJsonObject frame{{"type", "social"}, {"social", social}};
    for (QWebSocket* socket : _connections.keys()) {
        FixtureServer::send_frame(socket, frame, socket->subprotocol() == "veltara.world.v1.gzip");
    }
}

// The frame is taken by value, so stamping it leaves the caller's copy as it was. Each call uses
// up one sequence number, and tick is twice that number: sequence 4 has tick 8.
void FixtureWorld::_send(QWebSocket* socket, QJsonObject frame)
{
    Connection& connection = _connections[socket];
    frame.insert("instance", INSTANCE);
    frame.insert("sequence", ++connection.sequence);
    frame.insert("tick", connection.sequence * 2);
    // The subprotocol negotiated for this socket picks the form, so gzip and plain clients can be
    // connected side by side.
    FixtureServer::send_frame(socket, frame, socket->subprotocol() == "veltara.world.v1.gzip");
}
