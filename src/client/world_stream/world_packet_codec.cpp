#include "client/world_stream/world_packet_codec.h"

#include "client/world_stream/world_frame_parser.h"

std::optional<WorldFrame> world_packet_codec::decode(const QByteArray& packet, bool text, const QString& protocol)
{
    if (packet.isEmpty() || packet.size() > MAX_FRAME_BYTES) {
        return std::nullopt;
    }
    // The parser's buffers (1 MiB and simdjson's indexes) are made once per thread.
    thread_local WorldFrameParser parser(MAX_FRAME_BYTES);
    if (text) {
        return parser.parse_json(packet);
    }
    // Only the gzip subprotocol lets the server send bytes; anywhere else they are a fault.
    if (protocol != QLatin1String(PROTOCOL_GZIP)) {
        return std::nullopt;
    }
    return parser.parse_gzip(packet);
}
