#pragma once

#include <QByteArray>
#include <QList>

// One scripted answer of the raw HTTP server: bytes written exactly as they stand, so a
// test can send what a well-behaved server never would (a cut-off body, a lying length,
// a stalled reply).
struct RawReply {
    QByteArray bytes;
    bool close_after = false;  // close the connection once the bytes are written
    bool stall = false;        // write nothing and hold the request until released

    // Status line, the header lines, Content-Length and the body.
    static RawReply http(int status, const QByteArray& body, const QList<QByteArray>& headers = {});
    // Status line, the header lines as given (no length added) and the body as it stands.
    static RawReply raw(int status, const QList<QByteArray>& headers, const QByteArray& body);
    // A chunked body, one chunk per entry.
    static RawReply chunked(int status, const QList<QByteArray>& chunks, const QList<QByteArray>& headers = {});
    static RawReply stalled();
    // The connection closed without a byte of answer.
    static RawReply hang_up();

    // The data as one gzip member.
    static QByteArray gzip(const QByteArray& data);
};
