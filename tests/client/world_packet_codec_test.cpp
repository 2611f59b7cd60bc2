/*
 * Feeds single packets to world_packet_codec::decode and checks which are accepted and which frame
 * type comes out. Each row combines the payload, whether it came as text or bytes, and the agreed
 * protocol; an empty expected type marks a refusal. The rows cover the pairing of protocol and
 * packet kind, the size cap before and after inflation, and malformed JSON.
 */
#include "client/world_packet_codec.h"
#include "core/gzip_codec.h"

#include <QtTest>

namespace {

const QString GZIP = world_packet_codec::PROTOCOL_GZIP;
const QString PLAIN = world_packet_codec::PROTOCOL_PLAIN;
const QByteArray SNAPSHOT = "{\"type\":\"snapshot\",\"sequence\":1}";

// A text frame of exactly the given size: a JSON object padded with a long string.
QByteArray frame_of_size(qsizetype size)
{
    // Head and tail take 23 and 2 bytes, so a size of 100 gets 75 padding characters. The size has
    // to be at least 25 for the result to have the length asked for.
    const QByteArray head = "{\"type\":\"delta\",\"pad\":\"";
    const QByteArray tail = "\"}";
    return head + QByteArray(size - head.size() - tail.size(), 'x') + tail;
}

}  // namespace

class WorldPacketCodecTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decode_data()
    {
        const qint64 cap = world_packet_codec::MAX_FRAME_BYTES;
        QTest::addColumn<QByteArray>("packet");
        QTest::addColumn<bool>("text");
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<QString>("type");  // empty: refused
        QTest::newRow("text under plain") << SNAPSHOT << true << PLAIN << "snapshot";
        QTest::newRow("text under gzip") << SNAPSHOT << true << GZIP << "snapshot";
        QTest::newRow("gzip bytes under gzip") << GzipCodec::compress(SNAPSHOT) << false << GZIP << "snapshot";
        // The bytes are valid gzip, yet refused: the agreed protocol decides whether bytes are
        // inflated, not their content.
        QTest::newRow("gzip bytes under plain") << GzipCodec::compress(SNAPSHOT) << false << PLAIN << "";
        QTest::newRow("bytes with no protocol") << GzipCodec::compress(SNAPSHOT) << false << "" << "";
        QTest::newRow("plain bytes under gzip") << SNAPSHOT << false << GZIP << "";
        // The cap is inclusive: a frame of exactly MAX_FRAME_BYTES passes and one byte more is
        // refused.
        QTest::newRow("text at the cap") << frame_of_size(cap) << true << PLAIN << "delta";
        QTest::newRow("text over the cap") << frame_of_size(cap + 1) << true << PLAIN << "";
        QTest::newRow("inflates to the cap") << GzipCodec::compress(frame_of_size(cap)) << false << GZIP << "delta";
        // The repeated padding compresses to far less than the cap, so this is refused for its
        // inflated size, not for the size that arrived.
        QTest::newRow("inflates over the cap") << GzipCodec::compress(frame_of_size(cap + 1)) << false << GZIP << "";
        // A gzip stream ends with a checksum and a length of four bytes each. Cutting four bytes
        // leaves the compressed data whole, so the incomplete trailer alone must cause the
        // refusal.
        QTest::newRow("truncated gzip") << GzipCodec::compress(SNAPSHOT).chopped(4) << false << GZIP << "";
        QTest::newRow("empty") << QByteArray() << true << PLAIN << "";
        QTest::newRow("broken json") << QByteArray("{\"type\":") << true << PLAIN << "";
        QTest::newRow("array, not object") << QByteArray("[{\"type\":\"delta\"}]") << true << PLAIN << "";
        QTest::newRow("bare string") << QByteArray("\"snapshot\"") << true << PLAIN << "";
        QTest::newRow("invalid utf-8") << QByteArray("{\"type\":\"\xff\xfe\"}") << true << PLAIN << "";
    }

    void decode()
    {
        QFETCH(QByteArray, packet);
        QFETCH(bool, text);
        QFETCH(QString, protocol);
        QFETCH(QString, type);
        const std::optional<WorldFrame> frame = world_packet_codec::decode(packet, text, protocol);
        QCOMPARE(frame.has_value(), !type.isEmpty());
        // A refused packet yields an empty string here, which equals the empty type in its row.
        QCOMPARE(frame ? frame->type : QString(), type);
    }
};

QTEST_GUILESS_MAIN(WorldPacketCodecTest)
#include "world_packet_codec_test.moc"
