#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QTemporaryFile>

// Sends this process's standard output to a temporary file while it lives, so a test can
// read the machine-read lines the client writes there.
class StdoutCapture {
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Everything written since the capture began.
    QByteArray text();
    // The JSON objects of the lines that begin with tag and a blank, in order.
    QList<QJsonObject> lines(const QString& tag);

private:
    QTemporaryFile _file;
    int _saved = -1;
};
