/*
 * Serialises the JSON record compactly, runs it through the packet codec's plain protocol and
 * unwraps the optional result.
 */
#include "support/decoded_frame.h"

#include "client/world_stream/world_packet_codec.h"
#include "core/json_helpers.h"

WorldFrame decoded_frame(const QJsonObject& frame)
{
    std::optional<WorldFrame> result =
        world_packet_codec::decode(json::compact(frame), true, world_packet_codec::PROTOCOL_PLAIN);
    return result ? std::move(*result) : WorldFrame();
}
