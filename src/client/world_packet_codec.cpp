#include "client/world_packet_codec.h"

#include "core/gzip_codec.h"
#include "core/json_helpers.h"

QJsonObject world_packet_codec::decode(const QByteArray& packet, bool text, const QString& protocol)
{
    if (packet.isEmpty() || packet.size() > MAX_FRAME_BYTES) {
        return {};
    }
    if (text) {
        return json::parse_object(packet);
    }
    // Only the gzip subprotocol lets the server send bytes; anywhere else they are a fault.
    if (protocol != QLatin1String(PROTOCOL_GZIP)) {
        return {};
    }
    const std::optional<QByteArray> inflated = GzipCodec::inflate(packet, MAX_FRAME_BYTES);
    return inflated ? json::parse_object(*inflated) : QJsonObject();
}
