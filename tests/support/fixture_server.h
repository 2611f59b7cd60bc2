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
#include <QWebSocket>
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

// The server the client talks to in tests, and by hand through vt_fixture_server:
// scripted HTTP routes on 127.0.0.1, the world WebSocket on the same port, and TLS
// with a certificate made at test time. Routes are matched by method and path
// (without the query); a route ending in "*" matches every path with that prefix.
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
    void clear_routes();

    QList<RecordedRequest> requests() const { return _requests; }
    QList<RecordedRequest> requests_to(const QString& path) const;
    void clear_requests() { _requests.clear(); }

    // The WebSocket connections accepted so far that are still open.
    QList<QWebSocket*> websockets() const;

    static QHttpServerResponse json_response(const QJsonObject& body, int status = 200);

Q_SIGNALS:
    void request_received(const RecordedRequest& request);
    void websocket_connected(QWebSocket* socket);

private:
    struct Route {
        QString method;
        QString path;
        Handler handler;
    };

    void _handle(const QHttpServerRequest& request, QHttpServerResponder&& responder);
    void _accept_websockets();
    const Route* _find(const QString& method, const QString& path) const;

    Options _options;
    QHttpServer _http;
    quint16 _port = 0;
    QList<Route> _routes;
    QList<RecordedRequest> _requests;
    std::vector<std::unique_ptr<QWebSocket>> _sockets;
};
