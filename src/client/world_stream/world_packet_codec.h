#pragma once

#include "client/world_stream/world_frame.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Turns one world-stream message into a world frame.
class world_packet_codec {
public:
    // Largest message taken, on the wire and after inflation.
    static constexpr qint64 MAX_FRAME_BYTES = 1048576;
    // Under this subprotocol the server may send gzip byte messages.
    static constexpr const char* PROTOCOL_GZIP = "veltara.world.v1.gzip";
    static constexpr const char* PROTOCOL_PLAIN = "veltara.world.v1";

    // The decoded frame; nothing for an empty, oversized, undecodable or non-object
    // message, or a byte message under any protocol other than gzip. Safe to call on any
    // thread: each thread keeps its own parser buffers.
    static std::optional<WorldFrame> decode(const QByteArray& packet, bool text, const QString& protocol);
};
