#include "core/path_segment.h"

#include <QtTest>

// The ids the client puts into a request path: what would climb the path or carry a control
// character is refused; anything else, separators included, is left for the encoding.
class PathSegmentTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void is_single_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("single");
        QTest::newRow("plain") << "c-102" << true;
        QTest::newRow("wide") << "青云客" << true;
        QTest::newRow("dots inside") << "a..b" << true;
        QTest::newRow("slash") << "a/b" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("two dots") << ".." << false;
        QTest::newRow("line feed") << "a\nb" << false;
        QTest::newRow("nul") << QString(QChar(0)) << false;
    }

    void is_single()
    {
        QFETCH(QString, id);
        QFETCH(bool, single);
        QCOMPARE(path_segment::is_single(id), single);
    }
};

QTEST_MAIN(PathSegmentTest)
#include "path_segment_test.moc"
