/*
 * Checks how bracket_markup::to_html turns [color], [url], [u] and [lb] tags into HTML and keeps
 * the rest as escaped text. Qt Test runs the _data slot of the same name before each test slot,
 * and QFETCH reads its rows one at a time. One pair compares whole output strings; the other
 * bounds the time spent on long runs of brackets.
 */
#include "ui/text/bracket_markup.h"

#include <QElapsedTimer>
#include <QtTest>

class BracketMarkupTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void converts_the_formatters_tags_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("html");
        // The colour comes out in lower case: #A0b0C0 becomes #a0b0c0.
        QTest::newRow("colour") << "[color=#A0b0C0]名[/color]"
                                << "<span style=\"color:#a0b0c0\">名</span>";
        QTest::newRow("link and underline")
            << "[url=entry:m%201][u]申请加入[/u][/url]"
            << "<a style=\"text-decoration:none\" href=\"entry:m%201\"><u>申请加入</u></a>";
        // The bracket that [lb] yields is plain text, so it cannot form a [b] tag with what
        // follows.
        QTest::newRow("left bracket") << "[lb]b]"
                                      << "[b]";
        QTest::newRow("unknown tag stays text") << "[b]x[/b]"
                                                << "[b]x[/b]";
        QTest::newRow("a closing tag without its opening") << "x[/color]"
                                                           << "x[/color]";
        QTest::newRow("an unknown link scheme") << "[url=http://a]x[/url]"
                                                << "[url=http://a]x[/url]";
        // Open spans are closed innermost first, which keeps the HTML properly nested.
        QTest::newRow("open spans close at the end") << "[u][color=#112233]x"
                                                     << "<u><span style=\"color:#112233\">x</span></u>";
        QTest::newRow("text is escaped") << "<b>&"
                                         << "&lt;b&gt;&amp;";
        QTest::newRow("brackets without a close") << "a[b[c"
                                                  << "a[b[c";
        QTest::newRow("brackets before one close") << "[[[u]x"
                                                   << "[[[u]x";
        // The first bracket pairs with the first close, so "[[ [u]" is read as one unknown tag. No
        // underline is open after it, and [/u] stays text too.
        QTest::newRow("an open bracket takes the text to the next close") << "[[ [u]x[/u]"
                                                                          << "[[ [u]x[/u]";
    }
    void converts_the_formatters_tags()
    {
        QFETCH(QString, markup);
        QFETCH(QString, html);
        QCOMPARE(bracket_markup::to_html(markup), html);
    }

    // A received line of nothing but opening brackets is read in one pass: far inside the
    // budget here, where one search to the end per bracket takes minutes.
    void many_open_brackets_convert_in_linear_time_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::newRow("brackets") << "[";
        QTest::newRow("brackets and text") << "[名";
        QTest::newRow("brackets and closes") << "[x][";
    }
    void many_open_brackets_convert_in_linear_time()
    {
        QFETCH(QString, unit);
        // Every row is 400000 UTF-16 units long: "[" repeats 400000 times, "[x][" 100000 times.
        const QString markup = unit.repeated(400000 / unit.size());
        QElapsedTimer timer;
        timer.start();
        const QString html = bracket_markup::to_html(markup);
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(html.size() >= markup.size());
    }
};

QTEST_MAIN(BracketMarkupTest)
#include "bracket_markup_test.moc"
