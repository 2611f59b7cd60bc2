/*
 * Replaces the standard output descriptor with a temporary file's and puts the saved one back on
 * destruction. Working on the descriptor also catches writes that bypass stdio.
 */
#include "support/stdout_capture.h"

#include "core/json_helpers.h"

#include <QJsonObject>
#include <cstdio>
#include <unistd.h>

StdoutCapture::StdoutCapture()
{
    if (!_file.open()) {
        return;
    }
    // Text buffered before the capture has to reach the old output first, or it would end up in
    // the file.
    std::fflush(stdout);
    _saved = ::dup(STDOUT_FILENO);
    ::dup2(_file.handle(), STDOUT_FILENO);
}

StdoutCapture::~StdoutCapture()
{
    // _saved is still -1 when the temporary file did not open, and then there is nothing to
    // restore.
    if (_saved < 0) {
        return;
    }
    std::fflush(stdout);
    ::dup2(_saved, STDOUT_FILENO);
    ::close(_saved);
}

QByteArray StdoutCapture::text()
{
    std::fflush(stdout);
    // A second handle reads from the start without moving the offset at which stdout goes on
    // writing.
    QFile reader(_file.fileName());
    return reader.open(QIODevice::ReadOnly) ? reader.readAll() : QByteArray();
}

QList<QJsonObject> StdoutCapture::lines(const QString& tag)
{
    const QByteArray prefix = tag.toUtf8() + ' ';
    QList<QJsonObject> found;
    for (const QByteArray& line : text().split('\n')) {
        if (line.startsWith(prefix)) {
            found << json::parse_object(line.mid(prefix.size()));
        }
    }
    return found;
}
