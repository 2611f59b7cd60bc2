/*
 * Checks that code_point_limit::apply bounds a QLineEdit by code points instead of UTF-16 units,
 * whether text is set, typed or inserted. The last test checks that the chat composer of
 * exploration_sheet keeps to the same rule.
 */
#include "ui/text/code_point_limit.h"
#include "core/frame_clock.h"
#include "hud/exploration/exploration_sheet.h"

#include <QLineEdit>
#include <QtTest>

namespace {

// One code point but two UTF-16 units, so a limit counted in units would cut it short or in half.
const QString EMOJI = QString::fromUcs4(U"\U0001F600");

}  // namespace

class CodePointLimitTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void the_text_keeps_whole_characters()
    {
        QLineEdit input;
        code_point_limit::apply(&input, 3);
        input.setText("ab" + EMOJI + EMOJI);
        // Four characters were offered and three fit, so the second emoji goes as a whole.
        QCOMPARE(input.text(), "ab" + EMOJI);
        input.setText("abc");
        QTest::keyClicks(&input, "d");
        QCOMPARE(input.text(), QString("abc"));
        input.setText(EMOJI.repeated(2));
        QCOMPARE(input.text(), EMOJI.repeated(2));
        // The line holds two of three characters: the emoji still fits, the x does not.
        input.insert(EMOJI + "x");
        QCOMPARE(input.text(), EMOJI.repeated(3));
    }

    // Hostile typing or pasting into a line of six characters: whole characters kept, control
    // characters gone, markers left alone.
    void hostile_texts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("four emoji") << EMOJI.repeated(4) << EMOJI.repeated(4);
        QTest::newRow("a and three emoji") << "a" + EMOJI.repeated(3) << "a" + EMOJI.repeated(3);
        QTest::newRow("a and six emoji") << "a" + EMOJI.repeated(6) << "a" + EMOJI.repeated(5);
        QTest::newRow("carriage return") << "ab\rcd"
                                         << "ab cd";
        // The literal is split because a hex escape takes every hex digit after it: "\x01ab" would
        // be read as a single escape.
        QTest::newRow("controls") << QString(
                                         "\x01"
                                         "ab"
                                         "\x1b"
                                         "\x7f"
                                         "cd")
                                  << "abcd";
        QTest::newRow("markers") << "%1%2%3"
                                 << "%1%2%3";
        QTest::newRow("long") << QString(4096, 'x') << QString(6, 'x');
    }
    void hostile_texts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QLineEdit input;
        code_point_limit::apply(&input, 6);
        input.setText(typed);
        QCOMPARE(input.text(), kept);
        input.clear();
        // insert puts text in at the cursor, as pasting does, and must give the same result as
        // setText.
        input.insert(typed);
        QCOMPARE(input.text(), kept);
    }

    // The landscape chat composer holds the same 120 characters as the portrait one, also
    // for the text left unsent last time.
    void the_side_sheet_composer_counts_code_points()
    {
        FrameClock clock;
        QWidget holder;
        holder.resize(1600, 900);
        exploration_sheet sheet(clock, &holder);
        sheet.open_chat("world", EMOJI.repeated(125));
        QCOMPARE(sheet.input()->text(), EMOJI.repeated(exploration_sheet::INPUT_LIMIT));
        // 119 letters and an emoji make 120 characters in 121 units, so only the b is dropped.
        sheet.input()->setText(QString(119, 'a') + EMOJI + "b");
        QCOMPARE(sheet.input()->text(), QString(119, 'a') + EMOJI);
    }
};

QTEST_MAIN(CodePointLimitTest)
#include "code_point_limit_test.moc"
