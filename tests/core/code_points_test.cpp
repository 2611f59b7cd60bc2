/*
 * Checks text helpers that count, shorten and flatten strings by code point, while QString itself
 * counts UTF-16 units. The emoji rows matter most: one such character takes two units, so cutting
 * by units could split it. Three table-driven pairs cover plain cutting, cutting with an ellipsis,
 * and reduction to a single line.
 */
#include "core/code_points.h"

#include <QtTest>

class CodePointsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void texts_are_cut_by_code_points_data()
    {
        // U+1F600 lies beyond the 16-bit range and is stored as a surrogate pair: size() says 2,
        // but it counts as one code point.
        const QString emoji = QString::fromUcs4(U"\U0001F600");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("count");
        QTest::newRow("plain") << "abc" << 2 << "ab" << 3;
        QTest::newRow("pair kept whole") << "a" + emoji + "b" << 2 << "a" + emoji << 3;
        // Four units, two code points: a limit of 1 keeps the first pair, both of its units.
        QTest::newRow("pair never halved") << emoji + emoji << 1 << emoji << 2;
        QTest::newRow("shorter than the limit") << "ab" << 5 << "ab" << 2;
        QTest::newRow("nothing") << "" << 3 << "" << 0;
        // A lone surrogate is a character of its own.
        QTest::newRow("lone surrogate") << QString(QChar(0xD83D)) + "ab" << 2 << QString(QChar(0xD83D)) + "a" << 3;
    }
    void texts_are_cut_by_code_points()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, kept);
        QFETCH(int, count);
        QCOMPARE(code_points::left(text, limit), kept);
        // The column is an int, so it is widened to compare like types.
        QCOMPARE(code_points::count(text), qsizetype(count));
    }

    void texts_are_kept_to_a_limit_with_an_ellipsis_data()
    {
        const QString emoji = QString::fromUcs4(U"\U0001F600");
        const QString ellipsis(code_points::ELLIPSIS);
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("kept");
        QTest::newRow("fits") << "abc" << 3 << "abc";
        // The ellipsis counts towards the limit: 3 leaves room for two letters and the mark.
        QTest::newRow("one too many") << "abcd" << 3 << "ab" + ellipsis;
        // Four units but two code points, so nothing is cut; a test on size() would shorten it for
        // no reason.
        QTest::newRow("pairs fit though longer in units") << emoji + emoji << 2 << emoji + emoji;
        QTest::newRow("a pair before the cut stays whole") << "a" + emoji + emoji + "b" << 3 << "a" + emoji + ellipsis;
        QTest::newRow("a limit of one is the ellipsis") << "ab" << 1 << ellipsis;
        // With room for one character only the mark is left; at 0 even that goes.
        QTest::newRow("a limit of none keeps nothing") << "ab" << 0 << "";
        QTest::newRow("nothing") << "" << 0 << "";
        // 65,536 is one more than 16 bits can hold, so a length narrowed that far would read as 0
        // and the text would seem to fit.
        QTest::newRow("65,536 units") << QString(65536, QChar('x')) << 4 << "xxx" + ellipsis;
    }
    void texts_are_kept_to_a_limit_with_an_ellipsis()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        // QTEST fetches the "kept" column itself, hence no QFETCH for it.
        QTEST(code_points::cut(text, limit), "kept");
    }

    void one_line_texts_keep_no_control_characters_data()
    {
        const QString emoji = QString::fromUcs4(U"\U0001F600");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::newRow("plain") << "青云宗"
                               << "青云宗";
        QTest::newRow("carriage return") << "a\rb"
                                         << "a b";
        // Two control characters but one blank, so the pair has to be handled before its single
        // characters.
        QTest::newRow("CR LF is one break") << "a\r\nb"
                                            << "a b";
        QTest::newRow("line feed and tab") << "a\nb\tc"
                                           << "a b c";
        // The literal is split because a hex escape takes in every hex digit after it: "\x01b"
        // would be one character, 0x1b. The control 0x85 is added as a QChar, since alone it is
        // not valid UTF-8.
        QTest::newRow("other controls dropped") << QString(
                                                       "a"
                                                       "\x01"
                                                       "b"
                                                       "\x1b"
                                                       "\x7f") +
                                                       QChar(0x85) + "c"
                                                << "abc";
        // Built from a QChar because a nul in a plain literal would end the text.
        QTest::newRow("nul") << QString(QChar(0)) + "x"
                             << "x";
        QTest::newRow("markers kept") << "%1%2"
                                      << "%1%2";
        QTest::newRow("emoji kept") << emoji.repeated(4) << emoji.repeated(4);
    }
    void one_line_texts_keep_no_control_characters()
    {
        QFETCH(QString, text);
        QFETCH(QString, line);
        QCOMPARE(code_points::one_line(text), line);
    }
};

QTEST_APPLESS_MAIN(CodePointsTest)
#include "code_points_test.moc"
