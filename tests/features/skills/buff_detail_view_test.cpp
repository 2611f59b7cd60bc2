/*
 * Checks the list of active effects shown to a player, first through static helpers that turn
 * numbers and definitions into text and colour, then through whole views. A test fills an Own,
 * DetailRig gives the view a closure over it and opens the view in a dialog, and stepped frames
 * make the view poll that closure again. Test and view share the Own, so an edit to it appears at
 * a later poll with no call to the view. The source is set before setup() runs, and the Own has to
 * outlive the rig.
 */
#include "features/skills/buff_detail_view.h"
#include "features/skills/buff_detail_card.h"
#include "support/page_harness.h"
#include "support/render_check.h"
#include "ui/dialogs/game_notice_dialog.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <limits>

namespace {

// At tick 0 an effect ending at this tick has that many seconds left × 20.
QJsonObject entry(const QString& id, qint64 expires_tick, int stacks = 1)
{
    // Twenty ticks make one second, so 80 means 4.0 s and 400 means 20 s when the source reports
    // tick 0. An expires_tick of 0 stands for an effect without an end, not for one that has run
    // out.
    return {{"id", id}, {"expires_tick", expires_tick}, {"stacks", stacks}};
}

// A source the test changes between polls.
struct Own {
    QJsonArray buffs;
    qint64 tick = 0;
    // The fraction is deliberate input for the header, which has to show 42.4 as the whole number
    // 42.
    QJsonValue resource = 42.4;
    QString resource_name = QStringLiteral("剑意");
    // Builds a new object from the fields as they are at the moment of the call, which is what
    // lets a test edit them between two polls. The effects and the resource sit under "own", while
    // the tick and the resource's name sit beside it.
    QJsonValue answer() const
    {
        return QJsonObject{{"own", QJsonObject{{"buffs", buffs}, {"resource", resource}}},
                           {"tick", tick},
                           {"resource_name", resource_name}};
    }
};

// The view inside the host's modal dialog, as the play screen opens it.
struct DetailRig {
    explicit DetailRig(Own& own, const QString& selected = {}, QSize size = PageHarness::PORTRAIT) : harness(size)
    {
        harness.set_page(new QWidget);
        dialog = new GameNoticeDialog(harness.host());
        view = new buff_detail_view;
        // The closure holds a reference, not a copy. Tests therefore declare their Own before the
        // rig, so that it is destroyed after the view that polls it.
        view->source = [&own] { return own.answer(); };
        view->profession_name = "剑修";
        view->selected_id = selected;
        view->setup();
        harness.show();
        dialog->open_content(QString::fromUtf8(buff_detail_view::TITLE), view, QString(), true);
        // Sizing the dialog and scrolling to the marked card take a few frames. A test that reads
        // the scroll bar right after building the rig relies on these steps.
        harness.step_frames(4);
    }

    // Owns the host that the dialog is parented to. The two pointers below only give tests access,
    // and the rig deletes neither.
    PageHarness harness;
    GameNoticeDialog* dialog = nullptr;
    buff_detail_view* view = nullptr;
};

// Eight effects are enough to overflow the list. The order matters to the tests: "poison" is at
// index 4, and "slow" is last, so marking it forces the list to scroll.
QJsonArray many_effects()
{
    QJsonArray list;
    for (const char* id : {"haste", "guard", "regen", "shield", "poison", "stun", "elixir_attack", "slow"})
        list.append(entry(id, 400, 2));
    return list;
}

}  // namespace

// QTest runs a slot once for each row that the slot of the same name with _data added, so a row's
// name is what a failure reports.
class BuffDetailViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void time_text_data()
    {
        QTest::addColumn<double>("remaining");
        QTest::addColumn<QString>("text");
        // 75.5 s is one minute and 15.5 s, and the half second is dropped because tenths appear
        // only below a minute.
        QTest::newRow("minutes and seconds") << 75.5 << "剩余 1分15秒";
        // The boundary belongs to the minute form, with the seconds padded to two digits.
        QTest::newRow("a full minute") << 60.0 << "剩余 1分00秒";
        QTest::newRow("tenths below a minute") << 12.3 << "剩余 12.3 秒";
        // Zero is read as "no end", so it gets the lasting text instead of 0.0 seconds.
        QTest::newRow("nothing left") << 0.0 << "持续生效";
    }

    void time_text()
    {
        QFETCH(double, remaining);
        QFETCH(QString, text);
        QCOMPARE(buff_detail_view::time_text_for(remaining), text);
    }

    void accent_and_chip_data()
    {
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<QJsonObject>("definition");
        QTest::addColumn<QColor>("accent");
        QTest::addColumn<QString>("chip");
        // Has no "debuff" key, so in the rows that use it the definition alone decides.
        const QJsonObject plain{{"id", "x"}};
        QTest::newRow("buff") << plain << QJsonObject{{"debuff", false}} << buff_detail_view::GOOD << "增益";
        QTest::newRow("debuff by definition")
            << plain << QJsonObject{{"debuff", true}} << buff_detail_view::BAD << "减益";
        // The entry's own flag wins even when it is false, so the code has to tell a missing key
        // from a false one.
        QTest::newRow("entry overrides definition")
            << QJsonObject{{"debuff", false}} << QJsonObject{{"debuff", true}} << buff_detail_view::GOOD << "增益";
        // A control kind outranks the debuff flag and gets a colour of its own.
        QTest::newRow("control") << plain << QJsonObject{{"debuff", true}, {"control", "root"}}
                                 << buff_detail_view::CONTROL << "控制";
        // "immune" also arrives under "control" but protects its bearer, so it must not take the
        // control colour. This row and the next show that the debuff flag decides instead.
        QTest::newRow("immunity keeps the debuff colour")
            << plain << QJsonObject{{"debuff", true}, {"control", "immune"}} << buff_detail_view::BAD << "减益";
        QTest::newRow("immunity keeps the buff colour")
            << plain << QJsonObject{{"control", "immune"}} << buff_detail_view::GOOD << "增益";
    }

    void accent_and_chip()
    {
        QFETCH(QJsonObject, entry);
        QFETCH(QJsonObject, definition);
        QFETCH(QColor, accent);
        QFETCH(QString, chip);
        QCOMPARE(buff_detail_view::accent_for(entry, definition), accent);
        // The chip's word is looked up from the colour alone, so the three accents have to stay
        // distinct from one another. If two were equal, their words could not differ.
        QCOMPARE(buff_detail_view::chip_for(accent), chip);
    }

    void effect_text_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QJsonObject>("definition");
        QTest::addColumn<QString>("text");
        QTest::newRow("no definition") << "unknown" << QJsonObject() << "状态效果以实际战斗为准。";
        // A definition that has only a name yields no phrases, and the result is the same fallback
        // as for an unknown id.
        QTest::newRow("definition without effects") << "x" << QJsonObject{{"name", "空"}} << "状态效果以实际战斗为准。";
        QTest::newRow("control phrase replaces the summary's")
            << "stun" << QJsonObject{{"control", "stun"}} << "无法移动、攻击与施法";
        // Phrases are joined in a fixed order: immunity, then the stats, then the stack limit.
        // This row covers the first pair and the next row the second.
        QTest::newRow("immunity first") << "x"
                                        << QJsonObject{{"control", "immune"}, {"stats", QJsonObject{{"defense", 40}}}}
                                        << "免疫控制效果、防御+40";
        QTest::newRow("stacks last") << "x" << QJsonObject{{"max_stacks", 5}, {"stats", QJsonObject{{"defense", 40}}}}
                                     << "防御+40、可叠加 5 层";
        // For an elixir the id decides and the definition's control and stack phrases are ignored.
        // The expected text is read from the view's own table, so rewording an elixir there needs
        // no change here.
        QTest::newRow("elixir text whatever the definition")
            << "elixir_defense" << QJsonObject{{"control", "stun"}, {"max_stacks", 3}}
            << buff_detail_view::ELIXIR_EFFECTS.value("elixir_defense");
    }

    void effect_text()
    {
        QFETCH(QString, id);
        QFETCH(QJsonObject, definition);
        QFETCH(QString, text);
        QCOMPARE(buff_detail_view::effect_text_for(id, definition), text);
    }

    void card_shows_time_bar_stacks_and_dispel()
    {
        Own own;
        // One effect of each sort: a known one that runs out, one with no definition and 10 s
        // left, and a known one without an end.
        own.buffs = {entry("poison", 80, 3), entry("no_such_effect", 200), entry("elixir_attack", 0)};
        DetailRig rig(own, "poison");
        const QList<buff_detail_card*>& cards = rig.view->cards();
        QCOMPARE(cards.size(), 3);
        QCOMPARE(rig.view->header_line()->text(), QStringLiteral("剑修 · 剑意 42 / 100"));
        // Poison: 4 s of its 8 s left, three of five stacks, dispellable, marked.
        QCOMPARE(cards[0]->time_text(), QStringLiteral("剩余 4.0 秒"));
        // 80 ticks are 4 s, and 4 of 8 s is 500 of 1000. The full length comes from the
        // definition, because the entry carries only the end.
        QCOMPARE(cards[0]->bar_permille(), 500);
        QCOMPARE(cards[0]->stacks_text(), QStringLiteral("3 / 5 层"));
        QCOMPARE(cards[0]->dispel_text(), QStringLiteral("可驱散"));
        QVERIFY(cards[0]->effect_text().endsWith(QStringLiteral("可叠加 5 层")));
        QCOMPARE(rig.view->marked_card(), cards[0]);
        // Without a definition: the bar stays full while time remains, no stacks, no mark.
        QCOMPARE(cards[1]->bar_permille(), 1000);
        QCOMPARE(cards[1]->stacks_text(), QString());
        QCOMPARE(cards[1]->dispel_text(), QString());
        QCOMPARE(cards[1]->effect_text(), QStringLiteral("状态效果以实际战斗为准。"));
        // An effect without an end.
        QCOMPARE(cards[2]->time_text(), QStringLiteral("持续生效"));
        // A known effect that cannot be dispelled says so, whereas the unknown effect above leaves
        // the text empty.
        QCOMPARE(cards[2]->dispel_text(), QStringLiteral("不可驱散"));
    }

    // World values of any size or type, as the play screen passes them on: the figures stick
    // at the ends of the range and the resource's name shows as sent.
    void hostile_world_values_data()
    {
        // Converting 1e300 to qint64 is undefined in C++, so the view has to clamp before it
        // converts. These two strings are the values it must stop at.
        const QString top = QString::number(std::numeric_limits<qint64>::max());
        const QString bottom = QString::number(std::numeric_limits<qint64>::min());
        QTest::addColumn<QJsonValue>("resource");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QJsonValue>("expires");
        QTest::addColumn<QJsonValue>("stacks");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("stacks_text");
        QTest::newRow("1e300") << QJsonValue(1e300) << "剑意" << QJsonValue(1e300) << QJsonValue(1e300)
                               << "剑修 · 剑意 " + top + " / 100" << top + " / 5 层";
        QTest::newRow("-1e300") << QJsonValue(-1e300) << "剑意" << QJsonValue(-1e300) << QJsonValue(-1e300)
                                << "剑修 · 剑意 " + bottom + " / 100" << bottom + " / 5 层";
        // Values that are not finite have no nearest end to stick to, so they count as absent: the
        // resource becomes 0 and the stacks become 1.
        QTest::newRow("infinities and NaN")
            << QJsonValue(std::numeric_limits<double>::infinity()) << "剑意" << QJsonValue(std::nan(""))
            << QJsonValue(-std::numeric_limits<double>::infinity()) << "剑修 · 剑意 0 / 100"
            << "1 / 5 层";
        // Texts that look like QString::arg() markers. If the header were filled by chained arg()
        // calls, a name of "%1" would be replaced by a later argument, but it has to appear as it
        // is.
        QTest::newRow("markers") << QJsonValue("%2") << "%1" << QJsonValue("%1") << QJsonValue("%3")
                                 << "剑修 · %1 0 / 100"
                                 << "1 / 5 层";
        // An empty name is not replaced by a default, which is why the expected header has two
        // spaces in a row.
        QTest::newRow("wrong types") << QJsonValue(QJsonArray{1}) << "" << QJsonValue(true)
                                     << QJsonValue(QJsonObject{{"n", 2}}) << "剑修 ·  0 / 100"
                                     << "1 / 5 层";
    }
    void hostile_world_values()
    {
        QFETCH(QJsonValue, resource);
        QFETCH(QString, name);
        QFETCH(QJsonValue, expires);
        QFETCH(QJsonValue, stacks);
        QFETCH(QString, header);
        QFETCH(QString, stacks_text);
        Own own;
        own.resource = resource;
        own.resource_name = name;
        // Written out instead of using entry(), whose integer parameters could not carry these
        // values.
        own.buffs = {QJsonObject{{"id", "poison"}, {"expires_tick", expires}, {"stacks", stacks}}};
        DetailRig rig(own, "poison");
        QCOMPARE(rig.view->header_line()->text(), header);
        QCOMPARE(rig.view->cards().size(), 1);
        buff_detail_card* card = rig.view->cards().first();
        QCOMPARE(card->stacks_text(), stacks_text);
        // An end far in the past gives a negative remainder, which must not reach the text as a
        // minus sign.
        QVERIFY2(!card->time_text().contains('-'), qPrintable(card->time_text()));
        QVERIFY(card->bar_permille() >= 0 && card->bar_permille() <= 1000);
    }

    void polls_in_place_and_rebuilds_on_a_new_set()
    {
        Own own;
        own.buffs = many_effects();
        DetailRig rig(own, "slow");
        // A copy of the list, so that the comparison after the poll sees whether the very same
        // card objects are still in use.
        const QList<buff_detail_card*> first = rig.view->cards();
        const int rebuilds = rig.view->rebuild_count();
        QScrollBar* bar = rig.view->scroll_area()->verticalScrollBar();
        QVERIFY2(bar->maximum() > 0, "the list should scroll with eight effects");
        QVERIFY2(bar->value() > 0, "the marked card at the end should have been scrolled to");
        // The middle is neither the top nor the place of the marked card, so a reset or a repeated
        // scroll to the mark would both be noticed.
        bar->setValue(bar->maximum() / 2);
        const int scrolled = bar->value();
        // Times and stacks change: the cards stay and the list keeps its place.
        own.tick = 100;
        // toObject() returns a copy, so the changed object has to be written back into the array.
        QJsonObject changed = own.buffs[4].toObject();
        changed["stacks"] = 4;
        own.buffs[4] = changed;
        // Enough frames for at least one poll to take place. With fewer, the view could still show
        // the old values.
        rig.harness.step_frames(13);
        QCOMPARE(rig.view->rebuild_count(), rebuilds);
        QCOMPARE(rig.view->cards(), first);
        QCOMPARE(bar->value(), scrolled);
        QCOMPARE(rig.view->cards()[4]->stacks_text(), QStringLiteral("4 / 5 层"));
        // Ends at tick 400 and the tick is now 100: 300 / 20 = 15.0 s.
        QCOMPARE(rig.view->cards()[4]->time_text(), QStringLiteral("剩余 15.0 秒"));
        // A vanished effect rebuilds the list and scrolls to the marked card again.
        own.buffs.removeAt(0);
        rig.harness.step_frames(13);
        QCOMPARE(rig.view->rebuild_count(), rebuilds + 1);
        QCOMPARE(rig.view->cards().size(), 7);
        QCOMPARE(rig.view->marked_card(), rig.view->cards().last());
        // The new cards need to be laid out before the scroll to the marked one can land.
        rig.harness.step_frames(2);
        const QWidget* marked = rig.view->marked_card();
        const QRect shown(marked->mapTo(rig.view->scroll_area()->viewport(), QPoint()), marked->size());
        // Intersecting is enough: the marked card has to be visible at least in part, not as a
        // whole.
        QVERIFY(rig.view->scroll_area()->viewport()->rect().intersects(shown));
    }

    void invalid_source_and_footer()
    {
        buff_detail_view view;
        // A number in place of an object counts as no data. The header falls back to its default
        // profession and resource names, and the list shows its empty text.
        view.source = [] { return QJsonValue(7); };
        view.setup();
        QCOMPARE(view.header_line()->text(), QStringLiteral("未选择职业 · 能量 0 / 100"));
        auto* empty = view.findChild<QLabel*>("BuffDetailEmpty");
        QVERIFY(empty != nullptr);
        QCOMPARE(empty->text(), QString::fromUtf8(buff_detail_view::EMPTY_TEXT));
        QSignalSpy skills(&view, &buff_detail_view::skills_requested);
        view.findChild<QPushButton*>("BuffDetailSkills")->click();
        QCOMPARE(skills.size(), 1);
        // Both answers fit the smaller of 860 and 80% of the height: 80% of 1280 is 1024, which is
        // cut to 860, and 80% of 720 is 576.
        QCOMPARE(view.dialog_preferred_height(QSize(720, 1280)), 860);
        QCOMPARE(view.dialog_preferred_height(QSize(1280, 720)), 576);
        QVERIFY(*view.dialog_measure_height() >= buff_detail_view::MINIMUM_MEASURE);
    }

    void renders_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("empty");
        QTest::newRow("portrait") << PageHarness::PORTRAIT << false;
        QTest::newRow("landscape") << PageHarness::LANDSCAPE << false;
        QTest::newRow("empty") << PageHarness::PORTRAIT << true;
    }

    void renders()
    {
        QFETCH(QSize, size);
        QFETCH(bool, empty);
        Own own;
        if (!empty) own.buffs = many_effects();
        DetailRig rig(own, "poison", size);
        rig.harness.step_frames(6);
        QWidget* host = rig.harness.host();
        // Found with an empty list too, so the name belongs to the frame around the whole view and
        // not to the card of one effect.
        const QWidget* card = rig.view->findChild<QWidget*>("BuffDetailCard");
        const QRect shown(card->mapTo(host, QPoint()), card->size());
        QVERIFY2(host->rect().contains(shown), "the dialog should lie inside the window");
        if (empty) QVERIFY2(shown.height() < host->height() / 2, "an empty list should make a short dialog");
        // The row's name goes into the file name, so the three pictures do not overwrite each
        // other.
        const QString name = QStringLiteral("buff_detail_view_%1.png").arg(QTest::currentDataTag());
        const QStringList problems = render_check::save_and_check(host, name);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }
};

// The moc output included below is needed because the Q_OBJECT class is declared in a .cpp file,
// and it has to follow the class.
QTEST_MAIN(BuffDetailViewTest)
#include "buff_detail_view_test.moc"
