#include "core/gzip_codec.h"

#include <zlib.h>

namespace {

// zlib's window bits for a gzip wrapper rather than a raw or zlib stream.
constexpr int GZIP_WINDOW_BITS = 15 + 16;
constexpr qint64 CHUNK_BYTES = 64 * 1024;

}  // namespace

std::optional<QByteArray> GzipCodec::inflate(const QByteArray& compressed, qint64 max_output)
{
    z_stream stream{};
    if (inflateInit2(&stream, GZIP_WINDOW_BITS) != Z_OK) {
        return std::nullopt;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    QByteArray output;
    int status = Z_OK;
    while (status == Z_OK) {
        // One byte beyond the cap is room enough to tell "exactly at the cap" from "over it".
        const qint64 room = std::min(CHUNK_BYTES, max_output + 1 - output.size());
        if (room <= 0) {
            break;
        }
        const qsizetype start = output.size();
        output.resize(start + room);
        stream.next_out = reinterpret_cast<Bytef*>(output.data() + start);
        stream.avail_out = static_cast<uInt>(room);
        status = ::inflate(&stream, Z_NO_FLUSH);
        output.resize(start + room - stream.avail_out);
        // Z_BUF_ERROR with room to write means the input ended before the stream did.
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END || output.size() > max_output) {
        return std::nullopt;
    }
    return output;
}

QByteArray GzipCodec::compress(const QByteArray& plain)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return {};
    }
    QByteArray output(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(plain.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.constData()));
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = static_cast<uInt>(output.size());
    const int status = deflate(&stream, Z_FINISH);
    output.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return status == Z_STREAM_END ? output : QByteArray();
}
