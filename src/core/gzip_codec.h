#pragma once

#include <QByteArray>
#include <optional>

// gzip through zlib. Inflation always runs under an output cap, since compressed input
// from the network can expand without bound.
class GzipCodec {
public:
    // The inflated bytes of one complete gzip stream; nothing when the input is broken,
    // truncated, or would inflate to more than max_output bytes.
    static std::optional<QByteArray> inflate(const QByteArray& compressed, qint64 max_output);
    // A gzip stream of the bytes (the fixture server and benchmarks make such messages).
    static QByteArray compress(const QByteArray& plain);
};
