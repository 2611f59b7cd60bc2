#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

// A peer on 127.0.0.1 that reads each HTTP request whole and then closes the connection without
// an answer: the request reached the server, the reply was lost. For tests of retries after a
// network failure.
class ConnectionDropper : public QObject {
    Q_OBJECT
public:
    explicit ConnectionDropper(QObject* parent = nullptr);

    bool start();
    QString base_url() const;
    // The bodies of the requests received so far.
    QList<QByteArray> bodies() const { return _bodies; }

private:
    void _accept();

    QTcpServer _server;
    QList<QByteArray> _bodies;
};
