/*
 * Builds the bytes and flags of scripted replies. http and chunked add their framing header and go
 * through raw, which joins head, blank line and body without checking that they agree. stalled and
 * hang_up carry no bytes, only a flag for the server to act on.
 */
#include "support/raw_reply.h"

#include <zlib.h>

namespace {

QByteArray head(int status, const QList<QByteArray>& headers)
{
    QByteArray text = "HTTP/1.1 " + QByteArray::number(status) + " Scripted\r\n";
    for (const QByteArray& line : headers) {
        text += line + "\r\n";
    }
    return text;
}

}  // namespace

RawReply RawReply::http(int status, const QByteArray& body, const QList<QByteArray>& headers)
{
    // The length is counted from the body and placed after the caller's headers.
    return raw(status, headers + QList<QByteArray>{"Content-Length: " + QByteArray::number(body.size())}, body);
}

RawReply RawReply::raw(int status, const QList<QByteArray>& headers, const QByteArray& body)
{
    return RawReply{head(status, headers) + "\r\n" + body};
}

RawReply RawReply::chunked(int status, const QList<QByteArray>& chunks, const QList<QByteArray>& headers)
{
    QByteArray body;
    for (const QByteArray& chunk : chunks) {
        // Sizes are hexadecimal: 26 bytes are announced as "1a". An empty entry writes "0", which
        // a client takes for the end of the body.
        body += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    }
    return raw(status, headers + QList<QByteArray>{"Transfer-Encoding: chunked"}, body + "0\r\n\r\n");
}

RawReply RawReply::stalled()
{
    RawReply reply;
    reply.stall = true;
    return reply;
}

RawReply RawReply::hang_up()
{
    RawReply reply;
    reply.close_after = true;
    return reply;
}

QByteArray RawReply::gzip(const QByteArray& data)
{
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // The bound holds for the settings just initialised, so the single deflate call with Z_FINISH
    // has room for all its output; the array is cut to total_out afterwards.
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}
