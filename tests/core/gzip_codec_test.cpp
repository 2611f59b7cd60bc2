/*
 * Checks that gzip data unpacks only when it is complete and its output stays within a given cap;
 * otherwise the result is an empty optional, never a partial text.
 */
#include "core/gzip_codec.h"

#include <QtTest>

class GzipCodecTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void inflate_under_cap_data()
    {
        const QByteArray text = QByteArray("veltara world ").repeated(1000);  // 14000 bytes
        const QByteArray packed = GzipCodec::compress(text);
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<bool>("ok");
        QTest::newRow("round trip") << packed << qint64(1 << 20) << true;
        // The cap is inclusive: 14000 bytes pass at 14000 and fail at 13999.
        QTest::newRow("exactly at the cap") << packed << qint64(text.size()) << true;
        QTest::newRow("one byte over the cap") << packed << qint64(text.size() - 1) << false;
        // A gzip stream ends with an 8-byte trailer of checksum and length. Losing 6 bytes leaves
        // the packed data whole but the trailer short, and that must fail too.
        QTest::newRow("truncated stream") << packed.left(packed.size() - 6) << qint64(1 << 20) << false;
        QTest::newRow("not gzip") << QByteArray("{\"type\":\"snapshot\"}") << qint64(1 << 20) << false;
        QTest::newRow("empty input") << QByteArray() << qint64(1 << 20) << false;
    }

    void inflate_under_cap()
    {
        QFETCH(QByteArray, input);
        QFETCH(qint64, cap);
        QFETCH(bool, ok);
        const std::optional<QByteArray> inflated = GzipCodec::inflate(input, cap);
        QCOMPARE(inflated.has_value(), ok);
        if (ok) {
            QCOMPARE(*inflated, QByteArray("veltara world ").repeated(1000));
        }
    }

    // A small bomb: megabytes of zeros in a few kilobytes must stop at the cap.
    void bomb_stops_at_the_cap()
    {
        // 8 MiB of zeros against a cap of 1 MiB; the size check proves that the packed input
        // itself is small.
        const QByteArray bomb = GzipCodec::compress(QByteArray(8 << 20, '\0'));
        QVERIFY(bomb.size() < 64 * 1024);
        QVERIFY(!GzipCodec::inflate(bomb, 1 << 20).has_value());
    }
};

QTEST_GUILESS_MAIN(GzipCodecTest)
#include "gzip_codec_test.moc"
