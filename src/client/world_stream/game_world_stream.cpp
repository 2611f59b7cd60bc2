/*
 * Keeps a WebSocket to the world server running and turns its messages into world state and
 * signals. The frame clock drives it: a frame either waits for the reconnect time, or looks at the
 * socket state to ping, handle messages, detect silence or deal with a close. Message sizes wait
 * here in the same order as the contents in the decoder, so both are cleared together when a
 * socket is released. Opening or releasing a socket changes the generation number, which tells the
 * message loop that a listener replaced the connection. Commands are numbered afresh on each
 * connection.
 */
#include "client/world_stream/game_world_stream.h"

#include "client/world_stream/world_heading.h"
#include "client/world_stream/world_packet_codec.h"
#include "client/world_stream/world_stream_session.h"
#include "core/diagnostic_line.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/log_categories.h"
#include "core/monotonic_clock.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWebSocket>

namespace {

// How long a forgotten socket may take to finish its closing handshake.
constexpr int CLOSE_GRACE_MS = 2000;

const QString TIP_NOT_CONNECTED = QStringLiteral("地图尚未连接，请稍候");
const QString TIP_MOVEMENT_PAUSED = QStringLiteral("地图连接中断，移动已暂停");
const QString STATUS_CONNECTING = QStringLiteral("正在连接地图…");
const QString STATUS_RECONNECTING = QStringLiteral("正在重连地图…");
const QString STATUS_RESUMING = QStringLiteral("正在恢复地图…");
const QString STATUS_DROPPED = QStringLiteral("地图连接中断，正在重连…");
const QString STATUS_RESYNCING = QStringLiteral("正在同步地图…");
const QString STATUS_CLOSED = QStringLiteral("地图连接已关闭，请重新进入");
const QString DEFAULT_MAP_NAME = QStringLiteral("区域地图");

double now_ms()
{
    return MonotonicClock::instance().now_ms();
}

// A policy close for these reasons is the server asking us to come back later.
bool temporary_refusal(const QString& reason)
{
    // The markers are searched as substrings of the close reason. A reason with none of them, an
    // empty one included, makes _poll_closed stop the stream instead of scheduling a reconnect.
    for (const char* marker : {"稍后", "结算", "人数已满", "频繁"}) {
        if (reason.contains(QString::fromUtf8(marker))) {
            return true;
        }
    }
    return false;
}

QJsonObject vector(QPointF point)
{
    return {{"x", point.x()}, {"y", point.y()}};
}

}  // namespace

GameWorldStream::GameWorldStream(QObject* parent, FrameClock* clock)
    : QObject(parent), _clock(clock ? clock : &FrameClock::instance())
{
    connect(_clock, &FrameClock::frame, this, &GameWorldStream::_on_frame);
    // Without a QGuiApplication the cast gives null, and the background methods then run only when
    // called from outside.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            // The inactive state matches neither branch, so a window that merely loses focus stays
            // in the foreground.
            if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden) {
                enter_background();
            } else if (state == Qt::ApplicationActive) {
                return_from_background();
            }
        });
    }
}

GameWorldStream::~GameWorldStream()
{
    _stopped = true;
    // Releasing takes the socket away from its parent, so an open one outlives this object and can
    // finish closing.
    _release_socket(CLOSE_LEAVE, QStringLiteral("离开地图"));
}

void GameWorldStream::start(WorldStreamSession* session)
{
    _session = session;
    _connect();
}

void GameWorldStream::retry()
{
    if (!_session) {
        return;
    }
    _stopped = false;
    _attempts = 0;
    // The old socket must go first, because _connect overwrites the member without looking at what
    // it holds.
    _release_socket(CLOSE_RETRY, QStringLiteral("retry"));
    _connected = false;
    _connect();
}

void GameWorldStream::_on_frame()
{
    if (!_session || _stopped) {
        return;
    }
    if (!_socket) {
        // If _connect returns early because the session has no character yet, the socket stays
        // null and the next frame tries again.
        if (now_ms() >= _reconnect_at_ms) {
            _connect();
        }
        return;
    }
    switch (_socket->state()) {
        case QAbstractSocket::ConnectedState:
            _poll_open(now_ms());
            break;
        case QAbstractSocket::UnconnectedState:
            _poll_closed();
            break;
        default:
            // Covers a socket that is still connecting or already closing. _connect sets the last
            // message time, so a connection attempt that hears nothing is given up after
            // STALL_CONNECTING_MS.
            if (!_background && now_ms() - _last_message_ms > STALL_CONNECTING_MS) {
                _close_and_disconnect(CLOSE_STALLED, QStringLiteral("stalled"));
            }
            break;
    }
}

void GameWorldStream::_poll_open(double now)
{
    if (now - _last_ping_ms > PING_EVERY_MS) {
        // The text is a message for the server's own protocol, the second ping a WebSocket control
        // frame. Only text and binary messages reset the silence count, so a pong to the control
        // frame does not keep the link from being judged stalled.
        _socket->sendTextMessage(QStringLiteral("{\"type\":\"ping\"}"));
        _socket->ping();
        _last_ping_ms = now;
    }
    // After false the socket may be gone, or this object itself, so no member may be touched.
    if (!_take_messages()) {
        return;
    }
    if (!_background && now_ms() - _last_message_ms > STALL_OPEN_MS) {
        _close_and_disconnect(CLOSE_STALLED, QStringLiteral("stalled"));
    }
}

void GameWorldStream::_poll_closed()
{
    // What arrived before the close (a notice, say) is still handled before the close is.
    if (!_waiting.empty()) {
        // One call may not empty the queue, so the close waits for a later frame that finds
        // nothing left.
        _take_messages();
        return;
    }
    const int code = _socket->closeCode();
    const QString reason = _socket->closeReason();
    // Only a policy close without a temporary reason is final; other closes go through the
    // reconnect delay.
    if (code == CLOSE_POLICY && !temporary_refusal(reason)) {
        _stop(reason);
    } else {
        _disconnect();
    }
}

// Every message goes to the decoder at once; the frame that handles it takes it decoded.
void GameWorldStream::_receive(QByteArray message, bool text)
{
    // Silence is counted from the last message received, not from the last one handled.
    _last_message_ms = now_ms();
    // The size is noted before the limits are tested, so the message that breaks a limit counts
    // too. It is never submitted, but closing clears sizes and decoder together and the two stay
    // in step.
    _waiting.push_back(message.size());
    _waiting_bytes += message.size();
    if (static_cast<int>(_waiting.size()) > MAX_WAITING_MESSAGES || _waiting_bytes > MAX_WAITING_BYTES) {
        qCWarning(vt_net) << "World stream: more than" << MAX_WAITING_MESSAGES << "messages or" << MAX_WAITING_BYTES
                          << "bytes waiting; closing";
        _close_and_disconnect(CLOSE_POLICY, QStringLiteral("too many waiting messages"));
        return;
    }
    _decoder.submit(std::move(message), text, _socket->subprotocol());
}

bool GameWorldStream::_take_messages()
{
    // The pointer becomes null if a listener destroys the stream, and the saved generation differs
    // if the socket was released or replaced. The pointer has to be tested first, as the
    // generation cannot be read from a destroyed object.
    const QPointer<GameWorldStream> alive(this);
    const quint64 generation = _generation;
    for (int taken = 0; taken < MAX_MESSAGES_PER_FRAME && !_waiting.empty(); ++taken) {
        // A message still being decoded waits for a later frame, and so do those after it.
        std::optional<WorldFrameDecoder::Result> decoded = _decoder.take();
        if (!decoded) {
            break;
        }
        const qint64 bytes = _waiting.front();
        _waiting.pop_front();
        _waiting_bytes -= bytes;
        // A result without a frame means decoding failed. The close has already cleared the queue,
        // so the loop must not go on.
        if (!decoded->frame) {
            qCWarning(vt_net) << "World stream: undecodable message of" << bytes << "bytes";
            _close_and_disconnect(CLOSE_INVALID_FRAME, QStringLiteral("invalid world frame"));
            return false;
        }
        _handle(*decoded->frame);
        // A listener may have retried, stopped or destroyed the stream.
        if (!alive || generation != _generation) {
            return false;
        }
        // Thousands of records are freed on the decoding thread, not in this frame.
        _decoder.dispose(std::make_shared<WorldFrame>(std::move(*decoded->frame)));
    }
    return true;
}

void GameWorldStream::_connect()
{
    if (!_session || !_session->has_character()) {
        return;
    }
    ++_generation;
    _socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    connect(_socket, &QWebSocket::textMessageReceived, this,
            [this](const QString& message) { _receive(message.toUtf8(), true); });
    connect(_socket, &QWebSocket::binaryMessageReceived, this,
            [this](const QByteArray& message) { _receive(message, false); });
    const double now = now_ms();
    _connected = false;
    _world.reset_connection();
    _timing.reset_connection(now);
    // _send adds one before use, so the first command of a connection carries sequence 1.
    _command_sequence = 0;
    _last_message_ms = now;
    _last_ping_ms = now;
    // A negative value means that no frame has been accepted on this connection yet.
    _live_since_ms = -1.0;
    _set_status(_resuming ? STATUS_RESUMING : _attempts == 0 ? STATUS_CONNECTING : STATUS_RECONNECTING);
    // A failed start takes the same path as a lost link, so the next try waits for the reconnect
    // delay.
    if (_session->connect_world_socket(*_socket) != WorldSocketHandshake::Error::ok) {
        _disconnect();
    }
}

void GameWorldStream::_disconnect()
{
    _release_socket(CLOSE_LEAVE, {});
    _connected = false;
    const double now = now_ms();
    // Failures are forgotten only if accepted frames began at least STEADY_LINK_MS ago. A link
    // that opens and soon drops keeps its count, so the wait goes on growing.
    if (_live_since_ms >= 0.0 && now - _live_since_ms >= STEADY_LINK_MS) {
        _attempts = 0;
    }
    _live_since_ms = -1.0;
    ++_attempts;
    // The first failure waits one BACKOFF_STEP_MS and the third waits three, until BACKOFF_MAX_MS
    // caps the delay.
    _reconnect_at_ms = now + std::min(BACKOFF_MAX_MS, BACKOFF_STEP_MS * _attempts);
    if (_background) {
        return;
    }
    _set_status(_resuming ? STATUS_RESUMING : STATUS_DROPPED);
    // Testing for exactly three shows the tip once in a run of failures rather than after each
    // further one.
    if (_attempts == 3 && !_resuming) {
        Q_EMIT tip_requested(TIP_MOVEMENT_PAUSED);
    }
}

void GameWorldStream::_close_and_disconnect(int code, const QString& reason)
{
    // Must come first, so the server gets this code. The release inside _disconnect then finds no
    // socket and does nothing.
    _release_socket(code, reason);
    _disconnect();
}

void GameWorldStream::_stop(const QString& reason)
{
    _release_socket(CLOSE_LEAVE, {});
    // Keeps _on_frame from reconnecting until retry or return_from_background clears it.
    _stopped = true;
    _connected = false;
    _set_status(reason.isEmpty() ? STATUS_CLOSED : reason);
    if (!reason.isEmpty()) {
        Q_EMIT tip_requested(reason);
    }
}

// Forgets the socket. An open one is closed with the code and left to finish the closing
// handshake on its own, so the server still learns why; any other is dropped.
void GameWorldStream::_release_socket(int code, const QString& reason)
{
    QWebSocket* socket = _socket;
    if (!socket) {
        return;
    }
    // Cleared before the socket is aborted or closed, so code that runs during those calls no
    // longer finds it here.
    _socket = nullptr;
    ++_generation;
    _waiting.clear();
    _waiting_bytes = 0;
    _decoder.clear();
    // Messages that still arrive during the closing handshake must not reach _receive, which would
    // mix them with those of the next connection.
    socket->disconnect(this);
    socket->setParent(nullptr);
    if (socket->state() != QAbstractSocket::ConnectedState) {
        // Before the upgrade there is no WebSocket to send a close code on.
        socket->abort();
        socket->deleteLater();
        return;
    }
    // Connected before close is called, so the signal cannot be missed. The timer covers a peer
    // that never answers, and because the socket is its context it does nothing once the socket is
    // deleted.
    connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(CLOSE_GRACE_MS, socket, &QObject::deleteLater);
    socket->close(static_cast<QWebSocketProtocol::CloseCode>(code), reason);
}

// Other types are passed over without closing the connection.
void GameWorldStream::_handle(const WorldFrame& frame)
{
    if (frame.type == QLatin1StringView("notice")) {
        const QString message = json::text(frame.others, "message");
        if (!message.isEmpty()) {
            Q_EMIT tip_requested(message);
        }
    } else if (frame.type == QLatin1StringView("social")) {
        Q_EMIT social_received(json::object(frame.others, "social"));
    } else if (frame.type == QLatin1StringView("snapshot") || frame.type == QLatin1StringView("delta")) {
        _handle_world_frame(frame, frame.type == QLatin1StringView("snapshot"));
    }
}

void GameWorldStream::_handle_world_frame(const WorldFrame& frame, bool snapshot)
{
    // The resume ends with the first snapshot to arrive, even if the state then refuses it.
    if (snapshot) {
        _resuming = false;
    }
    const WorldFrameState::Outcome outcome = _world.apply(frame);
    if (snapshot) {
        _decoder.dispose(std::make_shared<QHash<QString, WorldEntity>>(_world.take_retired()));
    }
    switch (outcome) {
        case WorldFrameState::Outcome::ignored:
            return;
        case WorldFrameState::Outcome::baseline_lost:
            _connected = false;
            return;
        case WorldFrameState::Outcome::gap:
            // Player commands are refused from here until a frame is accepted, but _send tests
            // only the socket, so the resync still goes out. The state ignores further deltas
            // until a snapshot comes, so one gap sends one request.
            _connected = false;
            _send({{"type", "resync"}});
            _set_status(STATUS_RESYNCING);
            return;
        case WorldFrameState::Outcome::accepted:
            _accept(frame, snapshot);
            return;
    }
}

void GameWorldStream::_accept(const WorldFrame& frame, bool snapshot)
{
    const double now = now_ms();
    const std::optional<QJsonObject> timing = _timing.frame_accepted(frame.ack, now, _clock->measured_fps());
    if (timing) {
        DiagnosticLine::write("VT_MOVEMENT_TIMING", *timing);
    }
    // Connected means that a frame was accepted, not merely that the socket is open.
    _connected = true;
    if (_live_since_ms < 0.0) {
        _live_since_ms = now;
    }
    if (snapshot) {
        _set_status(json::text(map_data(), "name", DEFAULT_MAP_NAME));
    }
    // A listener of the first signal may destroy the stream, so the second is sent only if it
    // still exists.
    const QPointer<GameWorldStream> alive(this);
    Q_EMIT frame_received(frame);
    if (snapshot && alive) {
        // The server may have changed the wallet with the map (travel costs, rewards).
        Q_EMIT social_received({{"wallet_changed", true}});
    }
}

// Returns the sequence number given to the command, or 0 if it was not handed to the socket. The
// counter moves only after the checks, so a dropped command leaves no hole in the numbering.
qint64 GameWorldStream::_send(QJsonObject command)
{
    if (!_socket || _socket->state() != QAbstractSocket::ConnectedState) {
        return 0;
    }
    command.insert("instance", _world.instance());
    command.insert("sequence", _command_sequence + 1);
    const QByteArray text = json::compact(command);
    // The socket's own queue has no bound: past the outbound limits a command is dropped
    // like one on a closed socket, so a stalled link never piles up stale movement.
    if (_socket->bytesToWrite() == 0) {
        _queued_messages = 0;
    }
    if (_queued_messages >= MAX_QUEUED_MESSAGES || _socket->bytesToWrite() + text.size() > OUTBOUND_BUFFER_BYTES) {
        qCWarning(vt_net) << "World stream: outbound queue full, dropped" << command.value("type").toString();
        return 0;
    }
    ++_command_sequence;
    ++_queued_messages;
    const qint64 sent = _socket->sendTextMessage(QString::fromUtf8(text));
    const QString type = command.value("type").toString();
    // Only these two types are timed; _accept later passes the frame's ack to the same timing
    // object.
    if (sent > 0 && (type == "move" || type == "steer")) {
        _timing.record_send(_command_sequence, now_ms());
    }
    return _command_sequence;
}

bool GameWorldStream::_live_or_tip()
{
    if (!_connected) {
        Q_EMIT tip_requested(TIP_NOT_CONNECTED);
    }
    return _connected;
}

void GameWorldStream::_set_status(const QString& message)
{
    _status = message;
    Q_EMIT status_changed(message);
}

bool GameWorldStream::move_to(QPointF target)
{
    if (!_live_or_tip()) {
        return false;
    }
    const double now = now_ms();
    if (now - _last_move_ms < MOVE_THROTTLE_MS) {
        return false;
    }
    if (_send({{"type", "move"}, {"target", vector(target)}}) == 0) {
        return false;
    }
    // Noted only after a successful send, so a refused or dropped move does not hold back the next
    // attempt.
    _last_move_ms = now;
    return true;
}

void GameWorldStream::transfer(const QString& map_id)
{
    if (_live_or_tip()) {
        _send({{"type", "transfer"}, {"map_id", map_id}});
    }
}

// Gives no tip when disconnected and returns 0, the same result as for a command that _send
// dropped.
qint64 GameWorldStream::send_move(const QString& kind, int heading, int speed, qint64 client_tick)
{
    if (!_connected) {
        return 0;
    }
    // A dodge always travels a full-length direction, whatever speed it reports.
    const int length = kind == "steer" ? speed : WorldHeading::SPEED_STEPS;
    return _send({{"type", kind},
                  {"client_tick", client_tick},
                  {"heading", heading},
                  {"speed", speed},
                  {"direction", vector(WorldHeading::heading_vector(heading, length))}});
}

void GameWorldStream::combat_command(const QString& kind, const QString& target, bool enabled, const QString& ability)
{
    if (_live_or_tip()) {
        _send({{"type", kind}, {"target_id", target}, {"enabled", enabled}, {"ability", ability}});
    }
}

void GameWorldStream::cast(const QString& ability, const QString& target, const QString& target_mode)
{
    if (_live_or_tip()) {
        _send({{"type", "cast"},
               {"target_id", target},
               {"enabled", false},
               {"ability", ability},
               {"target_mode", target_mode}});
    }
}

void GameWorldStream::select_target(const QString& target)
{
    if (_connected && !target.isEmpty()) {
        _send({{"type", "target"}, {"target_id", target}});
    }
}

void GameWorldStream::steer(QPointF direction)
{
    if (_connected) {
        _send({{"type", "steer"}, {"direction", vector(direction)}});
    }
}

void GameWorldStream::dodge(QPointF direction)
{
    if (_connected) {
        _send({{"type", "dodge"}, {"direction", vector(direction)}});
    }
}

// The command's own instance and sequence keys, if present, are overwritten by _send.
void GameWorldStream::skill_command(const QJsonObject& command)
{
    if (_live_or_tip()) {
        _send(command);
    }
}

// True means the command passed the outbound limits and was given to the socket, not that the
// server accepted it.
bool GameWorldStream::social_command(const QJsonObject& command)
{
    return _live_or_tip() && _send(command) > 0;
}

// While the flag is set, silence does not count as a stall, and a lost link changes neither the
// status nor the tips.
void GameWorldStream::enter_background()
{
    _background = true;
    _background_since_ms = now_ms();
}

void GameWorldStream::return_from_background()
{
    if (!_background) {
        return;
    }
    _background = false;
    // A stream that the server closed for good gets another chance on return: it has no socket, so
    // it fails the open test below and reconnects.
    _stopped = false;
    const double now = now_ms();
    // Time spent in the background must not count as silence, or the next frame could close a link
    // that is kept.
    _last_message_ms = now;
    const bool open = _socket && _socket->state() == QAbstractSocket::ConnectedState;
    // The link is kept only if it is open and the absence was shorter than RESUME_RECONNECT_MS; an
    // absence of exactly that length reconnects.
    if (!_session || (now - _background_since_ms < RESUME_RECONNECT_MS && open)) {
        return;
    }
    _resuming = true;
    _attempts = 0;
    // Zero drops any remaining delay. _connect is not called here: with the socket released, the
    // next clock frame opens a new one.
    _reconnect_at_ms = 0.0;
    _release_socket(CLOSE_RESUME, QStringLiteral("resume"));
    _connected = false;
    _set_status(STATUS_RESUMING);
}
