#pragma once

#include <QByteArray>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <vector>

// A TCP listener on 127.0.0.1 that answers every request with fixed bytes, for replies a
// well-behaved HTTP server never sends: broken chunking, a cut-off body, no reply at all,
// or silence. It waits for the end of the request head before it answers.
class RawReplyServer : public QObject {
    Q_OBJECT
public:
    enum class After { close, stay_silent };

    explicit RawReplyServer(QObject* parent = nullptr);

    bool start();
    QString base_url() const;
    // The bytes sent once a request head arrived (none: say nothing), and what follows.
    void script(const QByteArray& reply, After after = After::close);
    int connections() const { return _connections; }

private:
    void _accept();
    void _answer(QTcpSocket* socket);

    QTcpServer _server;
    QByteArray _reply;
    After _after = After::close;
    int _connections = 0;
};
