#include "ui/text/hud_text.h"

#include "core/code_points.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

// `length` UTF-16 units of `seed` repeated, cut wherever the length falls.
QString repeated(const QString& seed, int length)
{
    QString text;
    while (text.size() < length) {
        text += seed;
    }
    text.truncate(length);
    return text;
}

bool whole_code_points(const QString& text)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar unit = text.at(at);
        if (unit.isHighSurrogate()) {
            if (at + 1 == text.size() || !text.at(at + 1).isLowSurrogate()) {
                return false;
            }
            ++at;
        } else if (unit.isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

// Milliseconds for `count` different texts made by `make` to be set on the label.
double cost_of(hud_text& label, int count, const std::function<QString(int)>& make)
{
    QElapsedTimer timer;
    timer.start();
    for (int index = 0; index < count; ++index) {
        label.set_full_text(make(index));
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

class HudTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shown_code_points_follow_the_width_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("pixel_size");
        QTest::addColumn<qsizetype>("shown");
        QTest::newRow("no room") << 0 << 20 << qsizetype(1);
        QTest::newRow("a narrow label") << 40 << 20 << qsizetype(11);
        QTest::newRow("a name plate of the HUD") << 300 << 28 << qsizetype(55);
        QTest::newRow("a smaller font shows more") << 300 << 14 << qsizetype(109);
        QTest::newRow("a negative room is none") << -5 << 20 << qsizetype(1);
        QTest::newRow("a font of no size counts as one pixel") << 10 << 0 << qsizetype(51);
    }
    void shown_code_points_follow_the_width()
    {
        QFETCH(int, room);
        QFETCH(int, pixel_size);
        QTEST(hud_text::shown_code_points(room, pixel_size), "shown");
    }

    // Names and titles from the server as the HUD shows them: whatever their length, the label
    // shows a whole-code-point head of the text, with an ellipsis where it was cut.
    void a_text_of_any_length_shows_its_head_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cut");
        QTest::newRow("short") << QStringLiteral("青云剑客") << false;
        QTest::newRow("65,536 Chinese characters") << repeated(QStringLiteral("天地玄黄宇宙洪荒"), 65536) << true;
        QTest::newRow("65,536 narrow letters") << repeated(QStringLiteral("il"), 65536) << true;
        QTest::newRow("emoji, cut inside one") << repeated(QString::fromUtf8("😀"), 65535) << true;
        QTest::newRow("blanks") << repeated(QStringLiteral(" "), 65536) << true;
    }
    void a_text_of_any_length_shows_its_head()
    {
        QFETCH(QString, text);
        QFETCH(bool, cut);
        hud_text label(20, Qt::white, true);
        label.resize(240, 40);
        label.set_full_text(text);
        const QString shown = label.text();
        QCOMPARE(label.full_text(), text);
        QCOMPARE(label.elided(), cut);
        QVERIFY(whole_code_points(shown));
        QVERIFY(code_points::count(shown) <= hud_text::shown_code_points(240, 20));
        if (cut) {
            QVERIFY2(shown.isEmpty() || shown.endsWith(code_points::ELLIPSIS), qPrintable(shown.left(40)));
            QVERIFY(text.startsWith(shown.chopped(shown.isEmpty() ? 0 : 1)));
        } else {
            QCOMPARE(shown, text);
        }
        // Widened, it shows more of the text it kept whole.
        label.resize(600, 40);
        QCOMPARE(label.full_text(), text);
        QVERIFY(code_points::count(label.text()) <= hud_text::shown_code_points(600, 20));
    }

    // Setting a name of 65,536 characters costs what setting a short one does: the label
    // measures only what its width can show.
    void a_long_text_costs_what_a_short_one_does()
    {
        hud_text label(20, Qt::white, true);
        label.resize(240, 40);
        const QString base = repeated(QStringLiteral("天地玄黄宇宙洪荒"), 65536);
        constexpr int COUNT = 20;
        const double short_ms =
            cost_of(label, COUNT, [](int index) { return QStringLiteral("青云剑客%1号").arg(index); });
        const double long_ms = cost_of(label, COUNT, [&base](int index) {
            QString text = base;
            text[0] = QChar(0x4E00 + index);
            return text;
        });
        QVERIFY2(long_ms < 4 * short_ms + 20.0,
                 qPrintable(QStringLiteral("%1 ms against %2 ms").arg(long_ms).arg(short_ms)));
    }
};

QTEST_MAIN(HudTextTest)
#include "hud_text_test.moc"
