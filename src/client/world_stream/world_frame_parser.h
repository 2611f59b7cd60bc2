#pragma once

#include "client/world_stream/world_frame.h"

#include <QByteArrayView>
#include <memory>
#include <optional>

// Turns the bytes of one world message into a WorldFrame with simdjson, inflating gzip
// with libdeflate first. It keeps its buffers from one message to the next, so one
// parser serves one thread; the frame it returns shares nothing with it.
class WorldFrameParser {
public:
    explicit WorldFrameParser(qsizetype max_bytes);
    ~WorldFrameParser();
    WorldFrameParser(const WorldFrameParser&) = delete;
    WorldFrameParser& operator=(const WorldFrameParser&) = delete;

    // Nothing for JSON that is broken, not an object, an empty object, or over the cap.
    std::optional<WorldFrame> parse_json(QByteArrayView json);
    // Nothing as well for a broken or truncated gzip stream, an empty one, or one that
    // inflates beyond the cap.
    std::optional<WorldFrame> parse_gzip(QByteArrayView compressed);

private:
    class Impl;
    std::unique_ptr<Impl> _impl;
};
