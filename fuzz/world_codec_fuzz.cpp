// World stream messages, decoded and applied in order to one frame state, as the stream does.
// The first byte of each message picks how it arrived: bit 0 a text message, bit 1 the gzip
// subprotocol, bit 2 a new connection before it.
#include "fuzz_support.h"

#include "client/world_stream/world_frame_state.h"
#include "client/world_stream/world_packet_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensure_application();
    WorldFrameState state;
    for (const QByteArray& message : fuzz::messages(data, size)) {
        if (message.isEmpty()) {
            continue;
        }
        const auto how = static_cast<unsigned char>(message.front());
        if (how & 4) {
            state.reset_connection();
        }
        const QString protocol = (how & 2) ? world_packet_codec::PROTOCOL_GZIP : world_packet_codec::PROTOCOL_PLAIN;
        if (const std::optional<WorldFrame> frame = world_packet_codec::decode(message.mid(1), how & 1, protocol)) {
            state.apply(*frame);
        }
    }
    return 0;
}
