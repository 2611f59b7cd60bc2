/*
 * Drives the stat-change overlay with hand-written change objects and a stepped clock, and checks
 * its wording, order, grid and animation. `enqueue` filters the changes and puts up a batch of
 * labels, which the cases read back through `line_labels`; `kept_changes` and `batch_lines` are
 * also called directly where the filtered values, colours or captions matter. The layout sums are
 * static and are checked from a table without a widget. The last two cases place the overlay on a
 * host widget and hand the picture to `render_check`.
 */
#include "main_game/hud/attribute_feedback.h"
#include "core/frame_clock.h"
#include "data/game_attribute_rules.h"
#include "support/render_check.h"
#include "ui/text/game_outlined_label.h"

#include <QJsonArray>
#include <QtTest>

namespace {

// The group is fixed because the rule sets in these tests list a single group, so the order of
// groups plays no part in the expected order of lines.
QJsonObject rule(const QString& id, const QString& label, const QString& unit)
{
    return {{"id", id}, {"label", label}, {"unit", unit}, {"group", "基础属性"}};
}

// Rules in their own order; `attack_speed` has a label the overlay replaces.
const GameAttributeRules RULES(QJsonObject{
    {"groups", QJsonArray{"基础属性"}},
    {"definitions", QJsonArray{rule("crit_rate", "暴击率", "percent"), rule("health", "生命", "number"),
                               rule("attack", "物攻", "number"), rule("attack_speed", "攻速", "rate"),
                               rule("move_speed", "移动速度", "speed"), rule("life_regen", "生命恢复", "regen"),
                               rule("mana", "真元", "number"), rule("defense", "物防", "number"),
                               rule("spell_power", "法攻", "number"), rule("spell_defense", "法防", "number"),
                               rule("dodge", "", "number")}}});

}  // namespace

// The stat-change overlay: which changes show, how each line reads, the stat order, the batch
// layout for the view's shape and the rise and fade of a batch.
class AttributeFeedbackTest : public QObject {
    Q_OBJECT

    FrameClock _clock;

    // Comparing the whole list checks the number and order of the lines along with their wording.
    QStringList texts(const attribute_feedback& overlay) const
    {
        QStringList shown;
        for (const GameOutlinedLabel* label : overlay.line_labels()) {
            shown.append(label->text());
        }
        return shown;
    }

    // Advances in slices of 0.05 s, so the overlay sees a run of frames and not one jump. Pass
    // multiples of 0.05, because the number of slices rounds up: 0.12 would run three slices and
    // move the clock by 0.15.
    void step(double seconds)
    {
        // Repeated adding of 0.05 is inexact in binary, and a sum that falls just short of
        // `seconds` would run one slice too many; the 1e-9 margin prevents that. For 0.45 the loop
        // runs nine times.
        for (double t = 0; t < seconds - 1e-9; t += 0.05) {
            _clock.step(0.05);
        }
    }

private Q_SLOTS:
    // The colour column is for the first line of a batch: `#ffe0a0` for a gain in power, `#a5efb2`
    // for a gain in another stat and `#ff9387` for a loss, whether of power or of something else.
    void lines_read_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("colour");
        // This is U+2212, the typographic minus sign. It differs from the ASCII hyphen, so a line
        // built with `-` would not compare equal.
        const QString minus = QStringLiteral("\u2212");
        QTest::newRow("power and attack")
            << QJsonObject{{"attack", 12.5}, {"power", 234}} << QStringList{"战力  +234", "物攻  +12.5"} << "#ffe0a0";
        QTest::newRow("percent loss") << QJsonObject{{"crit_rate", -0.5}}
                                      << QStringList{"暴击率  " + minus + "0.5百分点"} << "#ff9387";
        // Power reads as a whole number, so -10.6 becomes 11 behind the minus sign, whereas attack
        // in the first row keeps its 12.5.
        QTest::newRow("power loss rounds")
            << QJsonObject{{"power", -10.6}} << QStringList{"战力  " + minus + "11"} << "#ff9387";
        QTest::newRow("attack speed") << QJsonObject{{"attack_speed", 0.1}} << QStringList{"攻击速度  +0.1次/秒"}
                                      << "#a5efb2";
        // The amount is rounded to two decimals and loses trailing zeros: 1.256 reads +1.26 and
        // 2.0 reads +2. The suffix follows from the unit in the rule.
        QTest::newRow("speed and regen") << QJsonObject{{"move_speed", 2.0}, {"life_regen", 1.256}}
                                         << QStringList{"移动速度  +2/秒", "生命恢复  +1.26/秒"} << "#a5efb2";
        // The rule for `dodge` has an empty label, so the id stands in as the caption.
        QTest::newRow("no label") << QJsonObject{{"dodge", 3}} << QStringList{"dodge  +3"} << "#a5efb2";
        // Three of the four changes drop out: `luck` has no rule, 0.004 would round to zero at two
        // decimals, and the value of `mana` is a string. The rest of the batch must still appear.
        QTest::newRow("unknown and tiny dropped")
            << QJsonObject{{"luck", 5}, {"health", 0.004}, {"mana", "many"}, {"defense", 1}} << QStringList{"物防  +1"}
            << "#a5efb2";
    }
    void lines_read()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(QStringList, lines);
        QFETCH(QString, colour);
        attribute_feedback overlay(nullptr, &_clock, &RULES);
        // Without a parent the overlay gets its size by hand, and it gets it before `enqueue` so
        // that the batch is laid out for this view.
        overlay.resize(720, 1280);
        overlay.enqueue(changes);
        QCOMPARE(texts(overlay), lines);
        // The changes go through `kept_changes` first, so that `front()` is the first line really
        // shown. In the last row the raw object also holds entries that never reach the screen.
        QCOMPARE(overlay.batch_lines(overlay.kept_changes(changes)).front().colour.name(), colour);
    }

    void stats_come_in_their_order()
    {
        attribute_feedback overlay(nullptr, &_clock, &RULES);
        // QJsonObject sorts its keys, so the order written here is lost, and `RULES` starts with
        // `crit_rate`. Neither order gives the expected list, which therefore has to come from the
        // overlay's own ranking, with power in front.
        const QJsonObject changes{{"crit_rate", 1},   {"spell_defense", 1}, {"defense", 1},
                                  {"spell_power", 1}, {"attack", 1},        {"mana", 1},
                                  {"health", 1},      {"power", 1},         {"move_speed", 1}};
        QStringList captions;
        for (const attribute_feedback::Line& line : overlay.batch_lines(changes)) {
            // Two spaces part the caption from the amount, so field 0 of `战力  +1` is 战力.
            captions.append(line.text.section("  ", 0, 0));
        }
        QCOMPARE(captions, (QStringList{"战力", "生命", "真元", "物攻", "法攻", "物防", "法防", "暴击率", "移动速度"}));
    }

    void a_tiny_change_leaves_the_batch_on_screen()
    {
        attribute_feedback overlay(nullptr, &_clock, &RULES);
        overlay.resize(720, 1280);
        overlay.enqueue({{"power", 5}});
        QWidget* batch = overlay.batch();
        // Nothing is left of this change after filtering, and such a call must neither replace nor
        // remove the batch. Comparing pointers would notice a rebuilt batch even if its text were
        // the same.
        overlay.enqueue({{"power", 0.004}});
        QCOMPARE(overlay.batch(), batch);
        overlay.enqueue({{"health", 3}});
        QCOMPARE(texts(overlay), QStringList{"生命  +3"});  // a new batch replaces it at once
        // `clear` takes the batch down at once; no time is stepped for a fade.
        overlay.clear();
        QVERIFY(overlay.batch() == nullptr);
    }

    // The rows sit on both sides of the limits. Eight lines keep one column and 2.65 s, while nine
    // go to two or three columns and 4.2 s. The two short views show the font still at 22 for a
    // height of 400 and down to 16 for 300.
    void layout_by_view_shape_data()
    {
        QTest::addColumn<QSize>("view");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("font");
        QTest::addColumn<double>("duration");
        QTest::newRow("nine, landscape") << QSize(1600, 900) << 9 << 3 << 22 << 4.2;
        QTest::newRow("nine, portrait") << QSize(720, 1280) << 9 << 2 << 24 << 4.2;
        QTest::newRow("eight, landscape") << QSize(1600, 900) << 8 << 1 << 22 << 2.65;
        QTest::newRow("two, 1600 high") << QSize(720, 1600) << 2 << 1 << 24 << 2.65;
        QTest::newRow("eight, short view") << QSize(720, 400) << 8 << 1 << 22 << 2.65;
        QTest::newRow("eight, tiny view") << QSize(720, 300) << 8 << 1 << 16 << 2.65;
    }
    void layout_by_view_shape()
    {
        QFETCH(QSize, view);
        QFETCH(int, lines);
        QFETCH(int, columns);
        QFETCH(int, font);
        QFETCH(double, duration);
        const bool landscape = view.width() > view.height();
        QCOMPARE(attribute_feedback::columns(lines, landscape), columns);
        // Rounds up so that a partly filled row counts: nine lines in two columns make (9 + 1) / 2
        // = 5 rows, and in three columns (9 + 2) / 3 = 3.
        const int rows = (lines + columns - 1) / columns;
        QCOMPARE(attribute_feedback::font_size(view.height(), rows, landscape), font);
        QCOMPARE(attribute_feedback::duration(lines), duration);
    }

    // Follows a batch of two lines through its 2.65 s. It starts at y 640, which is 40 percent of
    // 1600, climbs 58 pixels evenly over the whole time and fades during the last 0.4 s.
    void a_batch_stands_at_40_percent_rises_and_fades()
    {
        attribute_feedback overlay(nullptr, &_clock, &RULES);
        overlay.resize(720, 1600);
        overlay.show();
        overlay.enqueue({{"power", 234}, {"attack", 12.5}});
        QCOMPARE(overlay.line_labels().front()->font().pixelSize(), 26);  // 24, and 战力 2 larger
        QCOMPARE(overlay.line_labels().back()->font().pixelSize(), 24);
        QCOMPARE(overlay.batch()->y(), 640);
        QCOMPARE(overlay.batch()->width(), 680);
        step(2.0);
        // After 2 s the rise is 58 * 2.0 / 2.65, about 43.77, which puts the batch at y 596. The
        // fade starts at 2.25 s, so the opacity is still full.
        QVERIFY(std::abs(overlay.rise() - 58 * 2.0 / 2.65) < 1e-6);
        QCOMPARE(overlay.batch()->y(), int(std::lround(640 - overlay.rise())));
        QCOMPARE(overlay.batch_opacity(), 1.0);
        // At 2.45 s, 0.2 s of the 0.4 s fade remain, which makes the opacity 0.5.
        step(0.45);
        QVERIFY(std::abs(overlay.batch_opacity() - 0.2 / 0.4) < 1e-6);
        // The total is now 2.70 s, past the end at 2.65, so the batch must be gone.
        step(0.25);
        QVERIFY(overlay.batch() == nullptr);
    }

    // Stats whose labels run long: every line keeps to its own cell of the grid, wrapping
    // there instead of running over its neighbours or out of the batch.
    void long_lines_wrap_in_their_cells_data()
    {
        QTest::addColumn<QSize>("view");
        QTest::newRow("narrow view 450x800") << QSize(450, 800);
        QTest::newRow("portrait 720x1280") << QSize(720, 1280);
        QTest::newRow("landscape 1600x900") << QSize(1600, 900);
    }

    void long_lines_wrap_in_their_cells()
    {
        QFETCH(QSize, view);
        QJsonArray definitions;
        // Power needs no entry in `definitions`. Together with the nine stats added below it makes
        // ten lines.
        QJsonObject changes{{"power", 1520}};
        for (int index = 0; index < 9; ++index) {
            const QString id = QStringLiteral("stat_%1").arg(index);
            definitions.append(rule(id, QStringLiteral("第%1项极其漫长的修炼加成属性名称").arg(index + 1), "number"));
            changes.insert(id, 100 + index);
        }
        const GameAttributeRules rules(QJsonObject{{"groups", QJsonArray{"基础属性"}}, {"definitions", definitions}});
        QWidget screen;
        screen.setObjectName("Screen");
        screen.setStyleSheet("#Screen { background: #2d3a44; }");
        screen.setAttribute(Qt::WA_StyledBackground);
        screen.resize(view);
        // The overlay is a child of `screen` and points to `rules`, so it is declared after both
        // and destroyed before them. Were `screen` destroyed first, Qt would try to delete this
        // stack object as its child.
        attribute_feedback overlay(&screen, &_clock, &rules);
        overlay.setGeometry(screen.rect());
        screen.show();
        overlay.enqueue(changes);
        const QList<GameOutlinedLabel*> labels = overlay.line_labels();
        QCOMPARE(labels.size(), 10);
        const int columns = attribute_feedback::columns(10, view.width() > view.height());
        // Between n columns lie n - 1 gaps of 18 pixels. A batch 680 wide with two columns would
        // give cells of (680 - 18) / 2 = 331. The check below allows one pixel more than this
        // truncated result.
        const int cell = (overlay.batch()->width() - 18 * (columns - 1)) / columns;
        bool wrapped = false;
        for (int i = 0; i < labels.size(); ++i) {
            const GameOutlinedLabel* label = labels.at(i);
            QVERIFY2(label->width() <= cell + 1, qPrintable(label->text()));
            QVERIFY2(overlay.batch()->rect().contains(label->geometry()), qPrintable(label->text()));
            // A label lower than its text needs at this width would cut off wrapped lines, even
            // though it passes the checks on width and position.
            QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->text()));
            wrapped = wrapped || label->drawn_lines(label->width()).size() > 1;
            // Comparing with the earlier labels alone covers each pair once.
            for (int j = 0; j < i; ++j) {
                QVERIFY2(!labels.at(j)->geometry().intersects(label->geometry()), qPrintable(label->text()));
            }
        }
        // If no label wrapped, the checks above would pass on text that fits anyway and say
        // nothing about wrapping.
        QVERIFY(wrapped);
        const QString name =
            QStringLiteral("attribute_feedback_wrapped_%1x%2.png").arg(view.width()).arg(view.height());
        const QStringList problems = render_check::save_and_check(&screen, name);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }

    void renders_a_long_batch()
    {
        QWidget screen;
        screen.setObjectName("Screen");
        screen.setStyleSheet("#Screen { background: #2d3a44; }");
        screen.setAttribute(Qt::WA_StyledBackground);
        screen.resize(720, 1280);
        attribute_feedback overlay(&screen, &_clock, &RULES);
        overlay.setGeometry(screen.rect());
        screen.show();
        // Nine changes on a portrait view give two columns. The loss of mana brings the third
        // colour into the picture beside the gains in power and in the other stats.
        overlay.enqueue({{"power", 1520},
                         {"health", 320},
                         {"mana", -40},
                         {"attack", 25},
                         {"spell_power", 18},
                         {"defense", 12},
                         {"spell_defense", 9},
                         {"crit_rate", 1.5},
                         {"move_speed", 4}});
        QCOMPARE(overlay.line_labels().size(), 9);
        for (const GameOutlinedLabel* label : overlay.line_labels()) {
            QVERIFY2(overlay.batch()->rect().contains(label->geometry()), qPrintable(label->text()));
        }
        const QStringList problems = render_check::save_and_check(&screen, "attribute_feedback.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }
};

QTEST_MAIN(AttributeFeedbackTest)
#include "attribute_feedback_test.moc"
