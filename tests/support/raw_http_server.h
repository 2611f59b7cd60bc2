#pragma once

#include "support/raw_reply.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <memory>

// One request as the raw server read it off the wire.
struct RawRequest {
    QByteArray method;
    QByteArray path;            // with its query
    QList<QByteArray> headers;  // "Name: value" lines as sent
    QByteArray body;

    // The value of the first header line with that name (any case), empty when none.
    QByteArray header(const QByteArray& name) const;
};

// A bare HTTP/1.1 server for transport tests: reads requests one after another on each
// kept connection and answers every one with the raw bytes its handler scripts.
// Listens on an ephemeral port of the given address, plain or with TLS
// (TestCertificates::shared()), and counts the connections it accepted.
class RawHttpServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<RawReply(const RawRequest&)>;

    struct Options {
        bool tls = false;
        // Key exchange groups the TLS server accepts, by OpenSSL short name ("X25519",
        // "prime256v1"); empty:
        // the platform's.
        QStringList groups = {};
    };

    explicit RawHttpServer(QObject* parent = nullptr);
    explicit RawHttpServer(Options options, QObject* parent = nullptr);
    ~RawHttpServer() override;

    // Port 0 picks a free one; false when it cannot listen.
    bool start(quint16 port = 0, const QHostAddress& address = QHostAddress::LocalHost);
    quint16 port() const;
    // "http://127.0.0.1:<port>", "https://[::1]:<port>", …
    QString base_url() const;

    // Answers every later request; the default answers 200 with the body "ok".
    void set_handler(Handler handler);
    // Answers the oldest stalled request with reply; false when none is held.
    bool release_stalled(const RawReply& reply);

    int accepted_connections() const { return _accepted; }
    int stalled_requests() const;
    QList<RawRequest> requests() const { return _requests; }

Q_SIGNALS:
    void request_received(const RawRequest& request);

private:
    void _accept();
    void _read(QTcpSocket* socket);
    bool _take_request(QByteArray& buffer, RawRequest* request) const;
    void _answer(QTcpSocket* socket, const RawReply& reply);

    Options _options;
    std::unique_ptr<QTcpServer> _server;
    QHostAddress _address;
    Handler _handler;
    int _accepted = 0;
    QList<RawRequest> _requests;
    QHash<QTcpSocket*, QByteArray> _buffers;
    QList<QPointer<QTcpSocket>> _stalled;
};
