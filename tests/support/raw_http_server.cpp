/*
 * Turns the byte stream of each accepted socket into requests and writes back what the handler
 * returns. Bytes flow from _accept to _read, which gathers them per socket in _buffers, cuts whole
 * requests off with _take_request and passes each reply to _answer. An entry in _buffers marks a
 * connection still being served, and one in _stalled marks a connection on hold. release_stalled
 * ends the hold and resumes reading on the same socket.
 */
#include "support/raw_http_server.h"

#include "support/test_certificates.h"

#include <QSslConfiguration>
#include <QSslEllipticCurve>
#include <QSslServer>

namespace {

constexpr char HEADER_END[] = "\r\n\r\n";

std::unique_ptr<QTcpServer> make_server(const RawHttpServer::Options& options)
{
    if (!options.tls) {
        return std::make_unique<QTcpServer>();
    }
    const TestCertificates& certificates = TestCertificates::shared();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificates.server_certificate());
    configuration.setPrivateKey(certificates.server_key());
    // Clients are not asked for a certificate; their own check of this server's certificate is
    // unaffected.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    if (!options.groups.isEmpty()) {
        QList<QSslEllipticCurve> groups;
        for (const QString& name : options.groups) {
            groups << QSslEllipticCurve::fromShortName(name);
        }
        configuration.setEllipticCurves(groups);
    }
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(configuration);
    return server;
}

}  // namespace

QByteArray RawRequest::header(const QByteArray& name) const
{
    // The colon belongs to the prefix, so "content" does not match "Content-Length: 5". Only the
    // comparison is lowercased; the value keeps its case.
    const QByteArray prefix = name.toLower() + ':';
    for (const QByteArray& line : headers) {
        if (line.toLower().startsWith(prefix)) {
            return line.mid(prefix.size()).trimmed();
        }
    }
    return {};
}

RawHttpServer::RawHttpServer(QObject* parent) : RawHttpServer(Options{}, parent) {}

RawHttpServer::RawHttpServer(Options options, QObject* parent)
    : QObject(parent),
      _options(options),
      _server(make_server(options)),
      _handler([](const RawRequest&) { return RawReply::http(200, "ok"); })
{
    // With TLS this signal comes after the handshake, whereas newConnection would come before it.
    connect(_server.get(), &QTcpServer::pendingConnectionAvailable, this, &RawHttpServer::_accept);
}

RawHttpServer::~RawHttpServer()
{
    // The sockets are the server's children: keep their last signals from reaching a
    // half-destroyed server.
    for (QTcpSocket* socket : _server->findChildren<QTcpSocket*>()) {
        socket->disconnect(this);
    }
    _server.reset();
}

bool RawHttpServer::start(quint16 port, const QHostAddress& address)
{
    _address = address;
    return _server->listen(address, port);
}

quint16 RawHttpServer::port() const
{
    return _server->serverPort();
}

// Needs a successful start first: until the server listens, the port reads 0.
QString RawHttpServer::base_url() const
{
    const QString host =
        _address.protocol() == QAbstractSocket::IPv6Protocol ? '[' + _address.toString() + ']' : _address.toString();
    return QString("%1://%2:%3").arg(_options.tls ? "https" : "http", host).arg(port());
}

void RawHttpServer::set_handler(Handler handler)
{
    _handler = std::move(handler);
}

int RawHttpServer::stalled_requests() const
{
    int held = 0;
    for (const QPointer<QTcpSocket>& socket : _stalled) {
        // The pointer turns null when its socket is deleted, so a client that has left stops
        // counting.
        held += socket ? 1 : 0;
    }
    return held;
}

bool RawHttpServer::release_stalled(const RawReply& reply)
{
    while (!_stalled.isEmpty()) {
        // Taken off the list before answering, because _read handles nothing for a socket still in
        // _stalled.
        QPointer<QTcpSocket> socket = _stalled.takeFirst();
        if (socket) {
            _answer(socket, reply);
            // Requests that queued up behind the held one are already in the buffer, and no new
            // readyRead would announce them.
            _read(socket);
            return true;
        }
    }
    return false;
}

void RawHttpServer::_accept()
{
    while (QTcpSocket* socket = _server->nextPendingConnection()) {
        ++_accepted;
        _buffers.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { _read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            _buffers.remove(socket);
            socket->deleteLater();
        });
        // Bytes may have arrived before readyRead was connected.
        _read(socket);
    }
}

void RawHttpServer::_read(QTcpSocket* socket)
{
    if (!_buffers.contains(socket)) {
        return;
    }
    QByteArray& buffer = _buffers[socket];
    buffer += socket->readAll();
    RawRequest request;
    // A held request keeps the ones behind it waiting, as on a real HTTP/1.1 connection.
    while (!_stalled.contains(socket) && _take_request(buffer, &request)) {
        _requests << request;
        Q_EMIT request_received(request);
        _answer(socket, _handler(request));
        // The reply may have closed the connection and removed its entry. `buffer` then refers to
        // nothing, so the loop condition must not run again.
        if (!_buffers.contains(socket)) {
            return;
        }
    }
}

// Leaves the buffer untouched and returns false until the head and the whole body are in, so _read
// can simply retry when more bytes come.
bool RawHttpServer::_take_request(QByteArray& buffer, RawRequest* request) const
{
    const qsizetype end = buffer.indexOf(HEADER_END);
    if (end < 0) {
        return false;
    }
    QList<QByteArray> lines = buffer.left(end).split('\n');
    for (QByteArray& line : lines) {
        line = line.trimmed();
    }
    const QList<QByteArray> words = lines.takeFirst().split(' ');
    RawRequest parsed{words.value(0), words.value(1), lines, {}};
    // sizeof counts the terminating zero, hence the minus one. For "POST /a HTTP/1.1" with the
    // single header "Content-Length: 5", end is 35, the body starts at 39 and the request is
    // complete at 44 bytes.
    const qsizetype body_start = end + qsizetype(sizeof HEADER_END) - 1;
    // Without the header the empty value converts to 0, meaning no body.
    const qsizetype length = parsed.header("content-length").toLongLong();
    if (buffer.size() < body_start + length) {
        return false;
    }
    parsed.body = buffer.mid(body_start, length);
    // Whatever follows stays as the start of the next request.
    buffer.remove(0, body_start + length);
    *request = parsed;
    return true;
}

void RawHttpServer::_answer(QTcpSocket* socket, const RawReply& reply)
{
    if (reply.stall) {
        _stalled << socket;
        return;
    }
    socket->write(reply.bytes);
    if (reply.close_after) {
        // Dropping the entry first makes _read ignore anything the client still sends;
        // disconnectFromHost lets the pending bytes go out before it closes.
        _buffers.remove(socket);
        socket->disconnectFromHost();
    }
}
