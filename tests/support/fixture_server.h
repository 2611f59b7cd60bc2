#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWebSocket>
#include <QWebSocketServer>
#include <functional>
#include <memory>

// One request as the fixture server saw it.
struct RecordedRequest {
    QString method;
    QString path;
    QString query;
    QHash<QString, QByteArray> headers;  // lower-case names
    QByteArray body;

    QJsonObject json() const;
};

class FixtureListener;

// The server the client talks to in tests, and by hand through vt_fixture_server:
// scripted HTTP routes on 127.0.0.1, the world WebSocket on the same port, and TLS
// with a certificate made at test time. Routes are matched by method and path
// (without the query); a route ending in "*" matches every path with that prefix.
// WebSocket upgrades on any path are accepted with the world subprotocols and recorded
// as GET requests with their handshake headers.
class FixtureServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<QHttpServerResponse(const QHttpServerRequest&)>;

    struct Options {
        bool tls = false;
    };

    explicit FixtureServer(QObject* parent = nullptr);
    explicit FixtureServer(Options options, QObject* parent = nullptr);
    ~FixtureServer() override;

    // Port 0 picks a free one; false when it cannot listen.
    bool start(quint16 port = 0, const QHostAddress& address = QHostAddress::LocalHost);
    quint16 port() const { return _port; }
    // "http://127.0.0.1:<port>" or "https://…".
    QString base_url() const;
    bool tls() const { return _options.tls; }

    void route(const QString& method, const QString& path, Handler handler);
    void route_json(const QString& method, const QString& path, const QJsonObject& body, int status = 200);
    // Consulted only when no route() matches, in the order added: catch-alls that must not
    // shadow routes added before or after them.
    void route_fallback(const QString& method, const QString& path, Handler handler);
    // Any bytes (broken JSON too) as an application/json body.
    void route_body(const QString& method, const QString& path, const QByteArray& body, int status = 200);
    void clear_routes();

    // The next count requests to path get their answer computed at once but sent only when
    // a test releases it, so replies can overtake each other.
    void hold_next(const QString& path, int count = 1);
    int held_count() const { return static_cast<int>(_held.size()); }
    // Sends the held answer at index (in arrival order); false when there is none.
    bool release_held(int index = 0);

    QList<RecordedRequest> requests() const { return _requests; }
    QList<RecordedRequest> requests_to(const QString& path) const;
    void clear_requests() { _requests.clear(); }

    // The WebSocket connections accepted so far that are still open.
    QList<QWebSocket*> websockets() const;
    // Subprotocols accepted, the first the client offers that is listed here winning;
    // by default the world stream's gzip and plain protocols.
    void set_world_subprotocols(const QStringList& protocols);

    static QHttpServerResponse json_response(const QJsonObject& body, int status = 200);
    // One world frame as a text message, or as a gzip byte message.
    static void send_frame(QWebSocket* socket, const QJsonObject& frame, bool gzip = false);

Q_SIGNALS:
    void request_received(const RecordedRequest& request);
    void websocket_connected(QWebSocket* socket);

private:
    struct Route {
        QString method;
        QString path;
        Handler handler;
    };

    struct HeldReply {
        std::unique_ptr<QHttpServerResponder> responder;
        std::unique_ptr<QHttpServerResponse> response;
    };

    void _handle(const QHttpServerRequest& request, QHttpServerResponder&& responder);
    void _accept_websockets();
    const Route* _find(const QString& method, const QString& path) const;

    Options _options;
    // Destroyed in reverse: the accepted sockets before the servers that made them.
    QHttpServer _http;
    QWebSocketServer _world;
    quint16 _port = 0;
    QList<Route> _routes;
    QHash<QString, int> _hold_counts;
    std::vector<HeldReply> _held;
    QList<RecordedRequest> _requests;
    std::vector<std::unique_ptr<QWebSocket>> _sockets;
};
