#pragma once

#include "client/world_stream/movement_ack_timing.h"
#include "client/world_stream/world_frame_decoder.h"
#include "client/world_stream/world_frame_state.h"

#include <QJsonObject>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <deque>

class FrameClock;
class QWebSocket;
class WorldStreamSession;

// The per-character world stream: one WebSocket that brings world frames (snapshots,
// deltas, social payloads, notices) and carries social, movement and combat commands.
// It is polled once a frame, keeps the public world state, sequences frames and asks for
// a resync after a gap, pings, detects stalls, reconnects with back-off, survives short
// trips to the background and times movement acknowledgements. Every wait is measured
// on MonotonicClock and checked on frames of the given FrameClock, so tests step both.
class GameWorldStream : public QObject {
    Q_OBJECT
public:
    static constexpr double RESUME_RECONNECT_MS = 8000.0;
    static constexpr int CLOSE_LEAVE = 1000;
    static constexpr int CLOSE_INVALID_FRAME = 1002;
    static constexpr int CLOSE_POLICY = 1008;
    static constexpr int CLOSE_RESUME = 4000;
    static constexpr int CLOSE_RETRY = 4001;
    static constexpr int CLOSE_STALLED = 4002;
    static constexpr int MAX_MESSAGES_PER_FRAME = 16;
    // Messages received and not yet handled, at most: past either cap the server is
    // flooding us, and the connection is closed with a policy close and made again.
    static constexpr int MAX_WAITING_MESSAGES = 256;
    static constexpr qint64 MAX_WAITING_BYTES = 16 * 1024 * 1024;
    static constexpr double PING_EVERY_MS = 5000.0;
    static constexpr double STALL_OPEN_MS = 8000.0;
    static constexpr double STALL_CONNECTING_MS = 10000.0;
    static constexpr double MOVE_THROTTLE_MS = 110.0;
    static constexpr double BACKOFF_STEP_MS = 1000.0;
    static constexpr double BACKOFF_MAX_MS = 8000.0;
    // A connection that ends counts as a success, and the back-off starts again from its first
    // step, only when it was live this long: a server that takes a connection, sends a frame and
    // drops it (or floods it until we drop it) is not asked again every second.
    static constexpr double STEADY_LINK_MS = 10000.0;
    // Outbound limits of the socket: bytes waiting to be written, and messages among them.
    static constexpr qint64 OUTBOUND_BUFFER_BYTES = 8192;
    static constexpr int MAX_QUEUED_MESSAGES = 32;

    // clock: the frame heartbeat to poll on; FrameClock::instance() when none is given.
    explicit GameWorldStream(QObject* parent = nullptr, FrameClock* clock = nullptr);
    // Leaving the tree stops the stream and closes its socket with 1000.
    ~GameWorldStream() override;

    // The session must outlive the stream (the client object lives for the whole run).
    void start(WorldStreamSession* session);
    void retry();

    // Commands. Those that need a live map refuse with a toast while not connected.
    bool move_to(QPointF target);
    void transfer(const QString& map_id);
    qint64 send_move(const QString& kind, int heading, int speed, qint64 client_tick);
    void combat_command(const QString& kind, const QString& target = {}, bool enabled = false,
                        const QString& ability = {});
    void cast(const QString& ability, const QString& target, const QString& target_mode);
    void select_target(const QString& target);
    // Plain-direction steering, outside the predicted movement; silent while not connected.
    void steer(QPointF direction);
    void dodge(QPointF direction);
    void skill_command(const QJsonObject& command);
    // True when the command went out; false when it was dropped (no link, or the outbound
    // queue full), so a caller that tracks what the server holds can send it again later.
    bool social_command(const QJsonObject& command);

    // Application notifications (wired to the application state when there is a GUI).
    void enter_background();
    void return_from_background();

    // Public world state.
    bool connected() const { return _connected; }
    bool stopped() const { return _stopped; }
    const QString& status() const { return _status; }
    const QHash<QString, WorldEntity>& entities() const { return _world.entities(); }
    const QJsonObject& map_data() const { return _world.map_data(); }
    const QJsonArray& maps() const { return _world.maps(); }
    const QString& self_id() const { return _world.self_id(); }
    // The world state itself, for a caller that feeds it frames of its own while the stream
    // never starts (the world view's benchmarks and tests).
    WorldFrameState& world_state() { return _world; }
    qint64 server_tick() const { return _world.server_tick(); }
    const QJsonObject& progression_stats() const { return _world.progression_stats(); }
    const QJsonObject& skill_progress() const { return _world.skill_progress(); }
    const QJsonObject& skill_runtime() const { return _world.skill_runtime(); }
    const QJsonObject& revival() const { return _world.revival(); }
    const QJsonObject& threat() const { return _world.threat(); }
    const QJsonObject& trial() const { return _world.trial(); }
    const QJsonObject& alchemy() const { return _world.alchemy(); }
    const QJsonObject& dungeon() const { return _world.dungeon(); }
    const QJsonObject& arena() const { return _world.arena(); }
    double movement_ack_ms() const { return _timing.movement_ack_ms(); }
    double movement_ack_min_ms() const { return _timing.movement_ack_min_ms(); }
    // Messages received on this connection and not yet handled, and their bytes on the wire.
    int waiting_messages() const { return static_cast<int>(_waiting.size()); }
    qint64 waiting_bytes() const { return _waiting_bytes; }
    // Of those, how many the decoding thread has finished.
    int decoded_messages() const { return _decoder.decoded(); }

Q_SIGNALS:
    // The frame's entity records are typed; its keys the stream does not handle are in `others`.
    void frame_received(const WorldFrame& frame);
    void social_received(const QJsonObject& data);
    void status_changed(const QString& message);
    void tip_requested(const QString& message);

private:
    void _on_frame();
    void _poll_open(double now_ms);
    void _poll_closed();
    void _receive(QByteArray message, bool text);
    bool _take_messages();
    void _connect();
    void _disconnect();
    void _close_and_disconnect(int code, const QString& reason);
    void _stop(const QString& reason);
    void _release_socket(int code, const QString& reason);
    void _handle(const WorldFrame& frame);
    void _handle_world_frame(const WorldFrame& frame, bool snapshot);
    void _accept(const WorldFrame& frame, bool snapshot);
    qint64 _send(QJsonObject command);
    bool _live_or_tip();
    void _set_status(const QString& message);

    FrameClock* _clock;
    WorldStreamSession* _session = nullptr;
    QPointer<QWebSocket> _socket;
    // Decoding runs on its own thread; here the wire size of each message not yet handled.
    WorldFrameDecoder _decoder;
    std::deque<qint64> _waiting;
    qint64 _waiting_bytes = 0;
    quint64 _generation = 0;  // changes whenever the socket is replaced or forgotten
    WorldFrameState _world;
    MovementAckTiming _timing;
    QString _status;
    bool _connected = false;
    bool _stopped = false;
    bool _background = false;
    bool _resuming = false;
    qint64 _command_sequence = 0;
    int _queued_messages = 0;  // sent since the socket's write buffer last stood empty
    int _attempts = 0;
    double _reconnect_at_ms = 0.0;
    double _live_since_ms = -1.0;  // the first accepted frame of this connection; -1 before it
    double _last_message_ms = 0.0;
    double _last_ping_ms = 0.0;
    double _last_move_ms = -1.0e18;
    double _background_since_ms = 0.0;
};
