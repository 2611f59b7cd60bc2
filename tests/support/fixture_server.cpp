/*
 * Runs a scriptable HTTP and WebSocket server on one port and records what reaches it. The
 * listener sorts connections: upgrades go to the WebSocket server, the rest to the HTTP server,
 * whose missing-handler passes each request to _handle. There it is recorded, announced, matched
 * against _routes and answered, or its reply is held until a test releases it. Upgrades land in
 * the same request log, so a test can check both kinds alike.
 */
#include "support/fixture_server.h"

#include "core/gzip_codec.h"
#include "core/json_helpers.h"
#include "support/fixture_listener.h"
#include "support/test_certificates.h"

#include <QHttpServerResponder>
#include <QNetworkRequest>
#include <QUrl>

namespace {

QString method_name(QHttpServerRequest::Method method)
{
    switch (method) {
        case QHttpServerRequest::Method::Get:
            return "GET";
        case QHttpServerRequest::Method::Put:
            return "PUT";
        case QHttpServerRequest::Method::Delete:
            return "DELETE";
        case QHttpServerRequest::Method::Post:
            return "POST";
        case QHttpServerRequest::Method::Head:
            return "HEAD";
        case QHttpServerRequest::Method::Options:
            return "OPTIONS";
        case QHttpServerRequest::Method::Patch:
            return "PATCH";
        default:
            return "OTHER";
    }
}

// Header names are lowercased, so lookups must use lowercase names whatever the client sent.
RecordedRequest record(const QHttpServerRequest& request)
{
    RecordedRequest recorded;
    recorded.method = method_name(request.method());
    recorded.path = request.url().path();
    recorded.query = request.url().query(QUrl::FullyEncoded);
    for (const auto& [name, value] : request.headers()) {
        recorded.headers.insert(QString::fromLatin1(name).toLower(), value);
    }
    recorded.body = request.body();
    return recorded;
}

// A WebSocket handshake is a GET without a body, so the method is fixed and body stays empty.
RecordedRequest record(const QNetworkRequest& upgrade)
{
    RecordedRequest recorded;
    recorded.method = "GET";
    recorded.path = upgrade.url().path();
    recorded.query = upgrade.url().query(QUrl::FullyEncoded);
    for (const QByteArray& name : upgrade.rawHeaderList()) {
        recorded.headers.insert(QString::fromLatin1(name).toLower(), upgrade.rawHeader(name));
    }
    return recorded;
}

QSslConfiguration server_tls()
{
    const TestCertificates& certificates = TestCertificates::shared();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificates.server_certificate());
    configuration.setPrivateKey(certificates.server_key());
    // Clients are not asked for a certificate of their own.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return configuration;
}

}  // namespace

QJsonObject RecordedRequest::json() const
{
    // The member's own name does not hide the namespace here, since a lookup before :: ignores
    // functions.
    return json::parse_object(body);
}

FixtureServer::FixtureServer(QObject* parent) : FixtureServer(Options{}, parent) {}

FixtureServer::FixtureServer(Options options, QObject* parent)
    : QObject(parent), _options(options), _world("vt fixture world", QWebSocketServer::NonSecureMode)
{
    // No route is registered with QHttpServer itself, so each request ends up here and routes can
    // be changed while the server runs.
    _http.setMissingHandler([this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        _handle(request, std::move(responder));
    });
    // TLS, when on, is already done by the listener's sockets: the WebSocket server
    // speaks plain WebSocket over them.
    _world.setSupportedSubprotocols({"veltara.world.v1.gzip", "veltara.world.v1"});
    connect(&_world, &QWebSocketServer::newConnection, this, &FixtureServer::_accept_websockets);
}

FixtureServer::~FixtureServer() = default;

// A failed listen returns false and leaves nothing behind. The listener must be listening before
// it is bound to the HTTP server.
bool FixtureServer::start(quint16 port, const QHostAddress& address)
{
    auto* listener = new FixtureListener(_options.tls ? std::optional(server_tls()) : std::nullopt, this);
    if (!listener->listen(address, port)) {
        delete listener;
        return false;
    }
    connect(listener, &FixtureListener::websocket_upgrade, this,
            [this](QTcpSocket* socket) { _world.handleConnection(socket); });
    _http.bind(listener);
    // Read back from the listener, because with port 0 the system picks a free one.
    _port = listener->serverPort();
    return true;
}

// The subprotocol is agreed during the handshake, so connections already open keep theirs.
void FixtureServer::set_world_subprotocols(const QStringList& protocols)
{
    _world.setSupportedSubprotocols(protocols);
}

// Usable once start has succeeded, since the port is known from then on. The host is always the
// loopback address, whatever address start was given.
QString FixtureServer::base_url() const
{
    return QString("%1://127.0.0.1:%2").arg(_options.tls ? "https" : "http").arg(_port);
}

void FixtureServer::route(const QString& method, const QString& path, Handler handler)
{
    // A later route for the same method and path replaces the earlier one.
    _routes.removeIf([&](const Route& route) { return route.method == method && route.path == path; });
    // _find takes the first match, so the newest route goes in front. A later wildcard therefore
    // also covers older exact routes below it.
    _routes.prepend(Route{method, path, std::move(handler)});
}

// Appended, so it yields to all routes present, and later ones from route go in front of it. Among
// overlapping fallbacks the earliest wins. An existing route with the same method and path is
// removed, even an ordinary one.
void FixtureServer::route_fallback(const QString& method, const QString& path, Handler handler)
{
    _routes.removeIf([&](const Route& route) { return route.method == method && route.path == path; });
    _routes.append(Route{method, path, std::move(handler)});
}

void FixtureServer::route_json(const QString& method, const QString& path, const QJsonObject& body, int status)
{
    route(method, path, [body, status](const QHttpServerRequest&) { return json_response(body, status); });
}

// The bytes are sent unparsed under a JSON content type, so a test can also deliver malformed
// JSON.
void FixtureServer::route_body(const QString& method, const QString& path, const QByteArray& body, int status)
{
    route(method, path, [body, status](const QHttpServerRequest&) {
        return QHttpServerResponse("application/json", body, QHttpServerResponse::StatusCode(status));
    });
}

// Drops the fallbacks too, after which requests get the built-in 404. Recorded requests and held
// replies stay.
void FixtureServer::clear_routes()
{
    _routes.clear();
}

// Compares the path exactly and without its query, whatever the method; upgrades count as well.
QList<RecordedRequest> FixtureServer::requests_to(const QString& path) const
{
    QList<RecordedRequest> matching;
    for (const RecordedRequest& request : _requests) {
        if (request.path == path) {
            matching << request;
        }
    }
    return matching;
}

QHttpServerResponse FixtureServer::json_response(const QJsonObject& body, int status)
{
    return QHttpServerResponse("application/json", json::compact(body),
                               static_cast<QHttpServerResponder::StatusCode>(status));
}

// The result points into _routes and is valid until the list changes. A trailing star matches any
// continuation, the empty one included: /mail* covers /mail, /mail/7 and /mailbox.
const FixtureServer::Route* FixtureServer::_find(const QString& method, const QString& path) const
{
    for (const Route& route : _routes) {
        if (route.method != method) {
            continue;
        }
        const bool prefix = route.path.endsWith('*');
        if (prefix ? path.startsWith(route.path.chopped(1)) : path == route.path) {
            return &route;
        }
    }
    return nullptr;
}

void FixtureServer::_handle(const QHttpServerRequest& request, QHttpServerResponder&& responder)
{
    const RecordedRequest recorded = record(request);
    _requests << recorded;
    // Emitted before the route is looked up, so a directly connected slot can still add a route or
    // a hold for this very request.
    Q_EMIT request_received(recorded);
    const Route* route = _find(recorded.method, recorded.path);
    if (!route) {
        json_response({{"ok", false}, {"message", "not found"}, {"code", "NOT_FOUND"}}, 404)
            .write(std::move(responder));
        return;
    }
    // The handler runs even if the reply is then held, so its side effects happen on arrival and
    // just the answer is delayed.
    QHttpServerResponse response = route->handler(request);
    // Holds count by path, whatever the method. A request without a route was already answered
    // above and uses none up.
    if (_hold_counts.value(recorded.path) > 0) {
        --_hold_counts[recorded.path];
        _held.push_back({std::make_unique<QHttpServerResponder>(std::move(responder)),
                         std::make_unique<QHttpServerResponse>(std::move(response))});
        return;
    }
    response.write(std::move(responder));
}

// Calls add up: holding 2 and then 1 holds the next 3 replies.
void FixtureServer::hold_next(const QString& path, int count)
{
    _hold_counts[path] += count;
}

// The index counts the replies still held, oldest first, and shifts after each release: once 0 is
// released, the former 1 is 0. Releasing 1 before 0 answers two requests out of order.
bool FixtureServer::release_held(int index)
{
    if (index < 0 || index >= static_cast<int>(_held.size())) {
        return false;
    }
    // Taken out of the list before it is written, so the same reply cannot be released twice.
    HeldReply held = std::move(_held[static_cast<size_t>(index)]);
    _held.erase(_held.begin() + index);
    held.response->write(std::move(*held.responder));
    return true;
}

void FixtureServer::_accept_websockets()
{
    while (_world.hasPendingConnections()) {
        QWebSocket* socket = _world.nextPendingConnection();
        // The socket arrives as a child of _world, but _sockets owns it from here on; keeping the
        // parent would give it two owners.
        socket->setParent(nullptr);
        _sockets.emplace_back(socket);
        const RecordedRequest recorded = record(socket->request());
        _requests << recorded;
        Q_EMIT request_received(recorded);
        Q_EMIT websocket_connected(socket);
    }
}

// Compressed frames go out as binary messages and plain ones as text. The caller picks the form
// that suits the agreed subprotocol; it is not checked here.
void FixtureServer::send_frame(QWebSocket* socket, const QJsonObject& frame, bool gzip)
{
    const QByteArray text = json::compact(frame);
    if (gzip) {
        socket->sendBinaryMessage(GzipCodec::compress(text));
    } else {
        socket->sendTextMessage(QString::fromUtf8(text));
    }
}

// Closed sockets are left out of the result but stay in _sockets. The pointers remain owned by the
// server, so callers must not delete them.
QList<QWebSocket*> FixtureServer::websockets() const
{
    QList<QWebSocket*> open;
    for (const auto& socket : _sockets) {
        if (socket->state() == QAbstractSocket::ConnectedState) {
            open << socket.get();
        }
    }
    return open;
}
