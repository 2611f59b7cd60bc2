/*
 * Feeds packets to the decoder and checks whether a frame comes out and what was read into it. The
 * table test covers acceptance: the kind of message against the agreed protocol, the size cap, and
 * JSON broken at various depths, with an empty expected type standing for a refused packet. The
 * last test decodes one object whose members mostly have unexpected types and fixes what each is
 * read as. Together they draw the line between a malformed packet, which yields no frame, and an
 * odd member, which costs only its own value.
 */
#include "client/world_stream/world_packet_codec.h"
#include "core/gzip_codec.h"

#include <QtTest>

namespace {

const QString GZIP = world_packet_codec::PROTOCOL_GZIP;
const QString PLAIN = world_packet_codec::PROTOCOL_PLAIN;
const QByteArray SNAPSHOT = "{\"type\":\"snapshot\",\"sequence\":1}";

// A text frame of exactly the given size: a JSON object padded with a long string.
QByteArray frame_of_size(qsizetype size)
{
    const QByteArray head = "{\"type\":\"delta\",\"pad\":\"";
    const QByteArray tail = "\"}";
    // Head and tail take 23 and 2 bytes, so a size of 100 gets 75 bytes of padding. The size must
    // be at least 25 for the result to have it exactly.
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
        // Text messages are accepted under either protocol. Binary ones need the gzip protocol and
        // must really be gzip data, as the next rows show.
        QTest::newRow("text under gzip") << SNAPSHOT << true << GZIP << "snapshot";
        QTest::newRow("gzip bytes under gzip") << GzipCodec::compress(SNAPSHOT) << false << GZIP << "snapshot";
        QTest::newRow("gzip bytes under plain") << GzipCodec::compress(SNAPSHOT) << false << PLAIN << "";
        QTest::newRow("bytes with no protocol") << GzipCodec::compress(SNAPSHOT) << false << ""
                                                << "";
        QTest::newRow("plain bytes under gzip") << SNAPSHOT << false << GZIP << "";
        // The cap is inclusive: a frame of exactly that many bytes passes and one byte more is
        // refused.
        QTest::newRow("text at the cap") << frame_of_size(cap) << true << PLAIN << "delta";
        QTest::newRow("text over the cap") << frame_of_size(cap + 1) << true << PLAIN << "";
        // For gzip the cap applies to the inflated size. The long run of x compresses to far less
        // than the cap, so checking the packet's own size would let the next row through.
        QTest::newRow("inflates to the cap") << GzipCodec::compress(frame_of_size(cap)) << false << GZIP << "delta";
        QTest::newRow("inflates over the cap") << GzipCodec::compress(frame_of_size(cap + 1)) << false << GZIP << "";
        // The last 4 bytes of a gzip stream are the length field of its trailer. The compressed
        // JSON is therefore complete here, and the packet must still be refused.
        QTest::newRow("truncated gzip") << GzipCodec::compress(SNAPSHOT).chopped(4) << false << GZIP << "";
        QTest::newRow("empty") << QByteArray() << true << PLAIN << "";
        QTest::newRow("broken json") << QByteArray("{\"type\":") << true << PLAIN << "";
        QTest::newRow("array, not object") << QByteArray("[{\"type\":\"delta\"}]") << true << PLAIN << "";
        QTest::newRow("bare string") << QByteArray("\"snapshot\"") << true << PLAIN << "";
        // The bytes 0xff and 0xfe cannot occur in UTF-8, so the packet is refused although its
        // JSON structure is intact.
        QTest::newRow("invalid utf-8") << QByteArray("{\"type\":\"\xff\xfe\"}") << true << PLAIN << "";
        // Bad frames of every kind are refused whole, wherever the fault lies.
        QTest::newRow("text after the object") << QByteArray("{\"type\":\"delta\"} x") << true << PLAIN << "";
        QTest::newRow("two objects") << QByteArray("{\"type\":\"delta\"}{}") << true << PLAIN << "";
        // An object with no members is refused, whereas one whose type is merely not a string is
        // accepted, as header_members_read_with_defaults shows.
        QTest::newRow("empty object") << QByteArray("{}") << true << PLAIN << "";
        QTest::newRow("null") << QByteArray("null") << true << PLAIN << "";
        QTest::newRow("number") << QByteArray("5") << true << PLAIN << "";
        QTest::newRow("broken list inside an entity")
            << QByteArray(R"({"type":"snapshot","enter":[{"id":"a","level":[1 2]}]})") << true << PLAIN << "";
        QTest::newRow("broken typed member")
            << QByteArray(R"({"type":"snapshot","enter":[{"id":tru}]})") << true << PLAIN << "";
        // The codec hands events on without interpreting it, but its content must still be parsed:
        // skipping over it would let the empty element through.
        QTest::newRow("broken list in a passed-on key")
            << QByteArray(R"({"type":"delta","events":[1,,2]})") << true << PLAIN << "";
        QTest::newRow("bad escape") << QByteArray(R"({"type":"delta","enter":[{"name":"\q"}]})") << true << PLAIN << "";
        QTest::newRow("unclosed object") << QByteArray(R"({"type":"delta","update":[{"entity_id":"a"])") << true
                                         << PLAIN << "";
        // The brackets are balanced, so depth is the only fault. 5000 levels are refused here and
        // 500 are accepted in the last row, so the limit lies somewhere between.
        QTest::newRow("nesting beyond the parser's depth")
            << "{\"type\":\"delta\",\"x\":" + QByteArray(5000, '[') + QByteArray(5000, ']') + "}" << true << PLAIN
            << "";
        // 1e400 is beyond the largest double, about 1.8e308. It makes the whole packet invalid
        // instead of falling back to the default tick.
        QTest::newRow("number out of range") << QByteArray(R"({"type":"delta","tick":1e400})") << true << PLAIN << "";
        // Members of the wrong type are read with defaults.
        QTest::newRow("lists of the wrong shapes")
            << QByteArray(R"({"type":"snapshot","enter":[1,"a",null,{"id":"x"}],"update":{"entity_id":"x"},)"
                          R"("leave":"x","map":[],"trial":3})")
            << true << PLAIN << "snapshot";
        QTest::newRow("nesting within the depth")
            << "{\"type\":\"delta\",\"x\":" + QByteArray(500, '[') + QByteArray(500, ']') + "}" << true << PLAIN
            << "delta";
    }

    void decode()
    {
        QFETCH(QByteArray, packet);
        QFETCH(bool, text);
        QFETCH(QString, protocol);
        QFETCH(QString, type);
        const std::optional<WorldFrame> frame = world_packet_codec::decode(packet, text, protocol);
        // An empty type in the table means a refusal, so a row cannot describe an accepted frame
        // whose type is empty; the next test covers that case.
        QCOMPARE(frame.has_value(), !type.isEmpty());
        QCOMPARE(frame ? frame->type : QString(), type);
    }

    void header_members_read_with_defaults()
    {
        // The adjacent raw strings join into a single packet.
        const std::optional<WorldFrame> frame = world_packet_codec::decode(
            R"({"type":7,"instance":12,"sequence":"x","base":[],"tick":{},"ack":"5","self":true,)"
            R"("enter":[1,{"id":"a"}],"update":[{"entity_id":3,"hp":1},2],"leave":["a",4,null],"map":[],)"
            R"("maps":{},"trial":3,"arena":{"round":2},"events":[1],"move_tick":9})",
            true, PLAIN);
        QVERIFY(frame);
        QCOMPARE(frame->type, QString());
        // Numbers and numeric text are converted, so instance 12 becomes "12" and ack "5" becomes
        // 5. Values that cannot be converted give 0, except for base: its default of -1 stays
        // distinct from a real base of 0.
        QCOMPARE(frame->instance, QString("12"));
        QCOMPARE(frame->sequence, 0);
        QCOMPARE(frame->base, -1);
        QCOMPARE(frame->tick, 0);
        QCOMPARE(frame->ack, 5);
        QCOMPARE(frame->self, QString());
        // This flag tells an empty list from a value that is no list at all, which enter alone
        // could not show.
        QVERIFY(frame->enter_is_list);
        // Elements that are not objects are dropped one by one, so the bare 1 in enter and the
        // bare 2 in update vanish while their neighbours stay. In leave the number 4 becomes text
        // and null is dropped.
        QCOMPARE(frame->enter.size(), std::size_t(1));
        QCOMPARE(frame->update.size(), std::size_t(1));
        QCOMPARE(frame->update.front().entity_id, QString("3"));
        QCOMPARE(frame->leave, (QStringList{"a", "4"}));
        // A map or trial that is not an object leaves the optional unset, rather than set to an
        // empty object.
        QVERIFY(!frame->map);
        QVERIFY(frame->maps.isEmpty());
        QVERIFY(!frame->trial);
        QCOMPARE(frame->arena, std::optional(QJsonObject{{"round", 2}}));
        // Keys the stream does not handle travel on untouched.
        QCOMPARE(frame->others, (QJsonObject{{"events", QJsonArray{1}}, {"move_tick", 9}}));
    }
};

QTEST_GUILESS_MAIN(WorldPacketCodecTest)
#include "world_packet_codec_test.moc"
