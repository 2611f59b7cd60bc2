/*
 * Inflates a complete gzip body through zlib, one fixed-size chunk at a time. inflate_gzip first
 * refuses bodies by size alone, then hands a prepared z_stream to inflate_members, which appends
 * the chunks while counting them against the limit. The stated size is just an early exit; the
 * running count is what bounds the output.
 */
#include "client/transport/transport_gzip.h"

#include <QtEndian>
#include <array>
#include <zlib.h>

namespace transport {

namespace {

// Ten bytes of header and eight of trailer: nothing shorter is a gzip member.
constexpr qsizetype GZIP_MINIMUM_BYTES = 18;
// Adding 16 to the window bits makes zlib expect a gzip wrapper.
constexpr int GZIP_WINDOW_BITS = 16 + MAX_WBITS;
constexpr size_t INFLATE_CHUNK_BYTES = 16384;

// Every member of the stream, inflated; false on damage, a cut-off or passing the cap.
bool inflate_members(z_stream& stream, qint64 limit, QByteArray& out)
{
    std::array<char, INFLATE_CHUNK_BYTES> chunk;
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        const int status = inflate(&stream, Z_NO_FLUSH);
        const qsizetype produced = static_cast<qsizetype>(chunk.size() - stream.avail_out);
        // Tested before the append, so out never grows past the limit.
        if (out.size() + produced > limit) {
            return false;
        }
        out.append(chunk.data(), produced);
        if (status == Z_STREAM_END) {
            if (stream.avail_in == 0) {
                return true;
            }
            // Input left after a member's end is taken as another member, and its output follows
            // in the same buffer.
            inflateReset(&stream);
        } else if (status != Z_OK) {
            return false;
        }
    }
}

}  // namespace

Inflated inflate_gzip(const QByteArray& compressed, qint64 limit)
{
    if (compressed.size() < GZIP_MINIMUM_BYTES) {
        return {};
    }
    // The trailer holds the last member's length modulo 2^32, so a small value proves nothing
    // about the total.
    const quint32 stated = qFromLittleEndian<quint32>(compressed.constData() + compressed.size() - 4);
    if (stated > limit) {
        return {TransportOutcome::body_too_large, {}};
    }
    z_stream stream{};
    if (inflateInit2(&stream, GZIP_WINDOW_BITS) != Z_OK) {
        return {};
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    QByteArray out;
    const bool whole = inflate_members(stream, limit, out);
    inflateEnd(&stream);
    if (!whole || (out.isEmpty() && stated != 0)) {
        return {};
    }
    return {TransportOutcome::success, out};
}

}  // namespace transport
