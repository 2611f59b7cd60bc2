/*
 * Checks the artifact page from two sides: its static helpers for texts, costs, slots and actions
 * are called directly with JSON, and the whole page is built inside a menu host and clicked. Small
 * builders lay overrides on a default artifact or section, so a test states only the fields it
 * varies. ArtifactRig puts that data into the host's game before it creates the menu; tests then
 * find widgets by object name and compare the recorded intents. Tests that send several intents
 * emit game_completed between them, and after new data they settle the host before looking widgets
 * up again.
 */
#include "features/artifact/artifact_page.h"
#include "client/state/game_player_state.h"
#include "data/game_attribute_rules.h"
#include "features/artifact/artifact_showcase.h"
#include "features/cultivation/zhuji_menu_page.h"
#include "support/menu_page_host.h"
#include "ui/pages/game_menu_page.h"
#include "ui/text/elided_label.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

using Action = artifact_page::Action;

// Keys in extra replace those in base as whole values; nested objects are not merged, so
// overriding "engravings" or "nurture" discards the default contents. A null value is stored as
// null and does not remove the key, which the action table relies on. base is a copy, so the
// caller's object stays as it was.
QJsonObject merged(QJsonObject base, const QJsonObject& extra)
{
    for (auto entry = extra.begin(); entry != extra.end(); ++entry) {
        base.insert(entry.key(), entry.value());
    }
    return base;
}

// Tier 3 of 5 leaves room for an upgrade, and its cost of 2 star_sand and 500 coins is covered by
// the rig's 5 and 5000. Tests that want a blocked upgrade have to change one of these.
const QJsonObject ENGRAVING{{"kind", "edge"},
                            {"name", "锋锐纹"},
                            {"glyph", "锋"},
                            {"tier", 3},
                            {"cap", 5},
                            {"stats", QJsonObject{{"main", 12}}},
                            {"upgrade", QJsonObject{{"star_sand", 2}, {"coin", 500}}}};

// The current artifact: owned, level 12 of 20 at 上品 with one engraving.
QJsonObject current(const QJsonObject& extra = {})
{
    // Several expectations hang on these defaults. Level 12 lies below both cap 20 and
    // awaken_level 30, one engraving against two slots leaves exactly one free, and the nurture
    // cost of 5 realm_essence exceeds the 3 in the default bag.
    return merged({{"id", "art_zhenyue"},
                   {"name", "镇岳印"},
                   {"treasure", "镇岳天印"},
                   {"grade", 2},
                   {"owned", true},
                   {"current", true},
                   {"level", 12},
                   {"cap", 20},
                   {"stars", 0},
                   {"spirit", 2},
                   {"spirit_exp", 40},
                   {"spirit_need", 90},
                   {"spirit_name", "岳灵"},
                   {"power", 1.36},
                   {"bonus", QJsonObject{{"main", 36}, {"health", 240}}},
                   {"skill", "art_zhenyue_skill"},
                   {"skill_level", 3},
                   {"description", "山岳之精所凝。"},
                   {"nurture", QJsonObject{{"realm_essence", 5}, {"coin", 1000}}},
                   {"nurture_paid", QJsonObject{{"spirit", 20}}},
                   {"engrave_slots", 2},
                   {"engravings", QJsonArray{ENGRAVING}},
                   {"engrave_cap", 5},
                   {"awaken_level", 30}},
                  extra);
}

// A plain artifact without the current flag, nurture costs or engravings, so it shows up as a
// brief card and not in the main view. Any id besides art_feijian gets the second name.
QJsonObject other(const QString& id, bool owned)
{
    return {{"id", id},
            {"name", id == "art_feijian" ? "青锋剑" : "火鸦葫"},
            {"grade", 1},
            {"owned", owned},
            {"level", 3},
            {"cap", 10},
            {"skill", id + "_skill"},
            {"stats", QJsonObject{{"main", 4}}},
            {"description", "未认主的法宝。"}};
}

// "edge" is the kind already engraved by ENGRAVING, so a picker on that slot has one kind to
// refuse and others to offer.
const QJsonArray KINDS{QJsonObject{{"id", "edge"}, {"name", "锋锐纹"}, {"description", "攻击提升"}},
                       QJsonObject{{"id", "guard"}, {"name", "磐石纹"}, {"description", "防御提升"}},
                       QJsonObject{{"id", "flow"}, {"name", "流云纹"}, {"description", "身法提升"}}};

// Unlocked, with free and paid nurtures left, so both nurture buttons are usable unless a test
// takes something away.
QJsonObject section(const QJsonArray& artifacts, const QJsonObject& extra = {})
{
    return merged({{"unlocked", true},
                   {"artifacts", artifacts},
                   {"nurture_left", 2},
                   {"nurture_daily", 3},
                   {"paid_left", 1},
                   {"paid_daily", 2},
                   {"engraving_kinds", KINDS}},
                  extra);
}

// The essence is held as realm_essence_bound while costs name realm_essence. The nurture test
// expects 持有3 in its cost line, so the bound item has to count towards that cost.
QJsonArray bag(qint64 iron, qint64 sand = 5, qint64 essence = 3)
{
    return {QJsonObject{{"id", "star_iron"}, {"count", iron}}, QJsonObject{{"id", "star_sand"}, {"count", sand}},
            QJsonObject{{"id", "realm_essence_bound"}, {"count", essence}}};
}

// Takes the full text of an eliding label, so the result does not depend on the available width.
// The label must not be null, since the fallback calls text() on it.
QString full(const QLabel* label)
{
    const auto* elided = qobject_cast<const elided_label*>(label);
    return elided != nullptr ? elided->full_text() : label->text();
}

// Returns all warnings below root, so comparing with a one-element list also proves that no second
// warning is displayed.
QStringList warns(const QWidget* root)
{
    QStringList out;
    for (const QLabel* label : root->findChildren<QLabel*>("Warn")) {
        out << label->text();
    }
    return out;
}

// Holds a hosted menu opened on its artifact section. The defaults make ordinary actions possible:
// 12 star_iron, 5000 coins and a cultivation stage that shows no locked notice.
struct ArtifactRig {
    MenuPageHost host;
    zhuji_menu_page* menu = nullptr;

    explicit ArtifactRig(const QJsonObject& zhuji, const QJsonArray& items = bag(12),
                         QSize size = PageHarness::PORTRAIT, bool landscape = false)
        : host(size)
    {
        // Starts from the host's own game and replaces just these four entries. They are applied
        // before the menu is created, so its first render already sees the test's data.
        QJsonObject game = host.game();
        game.insert("zhuji", zhuji);
        game.insert("items", items);
        // Stage 13 is on the open side of the limit: the loading test lowers it to 12 and expects
        // LockedNotice.
        game.insert("cultivation", QJsonObject{{"stage", 13}});
        game.insert("coins", 5000);
        host.apply_game(game);
        menu = new zhuji_menu_page("artifact");
        // Set before the menu is hosted, so the layout choice is already in place when the host
        // takes it over.
        menu->landscape_layout = landscape;
        host.host(menu);
    }
    // The cast is unchecked and relies on the menu having been constructed for "artifact". The
    // panel is read anew on each call instead of being stored.
    artifact_page* page() const { return static_cast<artifact_page*>(menu->panel()); }
    // Finds the first descendant with both this name and this type, or null. Tests use the null to
    // prove that a widget is absent, so asking for the wrong type would make such a check pass for
    // the wrong reason.
    template <typename T = QWidget>
    T* named(const QString& name) const
    {
        return menu->findChild<T*>(name);
    }
    // Switches by a real click and then settles, so that the new tab's widgets are there to be
    // found. Fetch widgets again after calling this; pointers from the previous tab should not be
    // reused.
    void tab(const QString& id)
    {
        named<QPushButton>("Tab_" + id)->click();
        host.settle(1);
    }
};

}  // namespace

class ArtifactPageTest : public QObject {
    Q_OBJECT

private slots:
    void shared_texts()
    {
        QCOMPARE(artifact_page::display_name(current()), QString("镇岳印"));
        // Grade 4 is where an artifact takes its "treasure" name and its icon id gains the
        // _treasure suffix; the default grade 2 still uses the plain name.
        QCOMPARE(artifact_page::display_name(current({{"grade", 4}})), QString("镇岳天印"));
        QCOMPARE(artifact_page::icon_id(current({{"grade", 4}})), QString("art_zhenyue_treasure"));
        QCOMPARE(artifact_page::power_text(current()), QString("1.36"));
        // Power has at most two decimals and no trailing zeros: 1.504 becomes 1.50 and then "1.5",
        // and 2.0 becomes "2". A missing power reads as 1, not 0.
        QCOMPARE(artifact_page::power_text(QJsonObject{{"power", 2.0}}), QString("2"));
        QCOMPARE(artifact_page::power_text(QJsonObject{{"power", 1.504}}), QString("1.5"));
        QCOMPARE(artifact_page::power_text(QJsonObject()), QString("1"));
        QCOMPARE(artifact_page::stars_text(2, 5), QString("★★☆☆☆"));
        // Even with a maximum of 0 one empty star is shown, so the text is never blank.
        QCOMPARE(artifact_page::stars_text(0, 0), QString("☆"));
        const QString attack = GameMenuPage::attribute_rules().definition("attack").value("label").toString();
        // The "main" stat appears under the label that the attribute rules give to attack, which
        // is why the expected text reads it from there. Values keep one decimal, so 240.54 turns
        // into 240.5, and whole numbers have none. Input that is not an object yields an empty
        // string.
        QCOMPARE(artifact_page::stats_text(QJsonObject{{"main", 36}, {"health", 240.54}}),
                 QString("生命 +240.5 · %1 +36").arg(attack));
        QCOMPARE(artifact_page::stats_text(QJsonValue(3)), QString());
    }

    void cost_text_and_affordable()
    {
        const QJsonObject held{{"realm_essence", 3}, {"star_iron", 0}, {"star_sand", 0}, {"coin", 5000}, {"spirit", 0}};
        const QJsonObject cost{{"coin", 1000}, {"realm_essence", 5}, {"unknown", 1}};
        // Essence comes before coins although the literal and the sorted keys both put coin first,
        // so the order is the page's own. The unknown key is left out of the text, and the amount
        // held is shown for essence but not for coins.
        QCOMPARE(artifact_page::cost_text(cost, held), QString("修炼精华×5（持有3）、银两×1000"));
        QCOMPARE(artifact_page::cost_text(cost), QString("修炼精华×5、银两×1000"));
        QCOMPARE(artifact_page::cost_text(QJsonValue("x")), QString());
        QVERIFY(!artifact_page::affordable(cost, held));
        QVERIFY(artifact_page::affordable(QJsonObject{{"coin", 1000}}, held));
        // An empty cost object is free and so affordable, while a null cost counts as not
        // affordable. Absent cost data must not look like a free action.
        QVERIFY(artifact_page::affordable(QJsonObject(), held));
        QVERIFY(!artifact_page::affordable(QJsonValue(), held));
    }

    // Position i in texts, kinds, enabled and hints describes the i-th button, and "owned" is the
    // number of artifacts the player owns.
    void actions_data()
    {
        QTest::addColumn<QJsonObject>("artifact");
        QTest::addColumn<QJsonObject>("zhuji");
        QTest::addColumn<int>("owned");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QList<bool>>("enabled");
        QTest::addColumn<QStringList>("hints");
        const QJsonObject open{{"unlocked", true}, {"nurture_left", 2}, {"paid_left", 0}};
        // Lacks the unlocked flag altogether. That must count as locked, with the hint 筑基后解锁, even
        // though nurtures are left.
        const QJsonObject flagless{{"nurture_left", 2}};
        QTest::newRow("not owned") << other("art_huoya", false) << open << 1 << QStringList{"认主"}
                                   << QStringList{"artifact_bind"} << QList<bool>{true} << QStringList{""};
        QTest::newRow("not owned, no flag")
            << other("art_huoya", false) << flagless << 1 << QStringList{"认主"} << QStringList{"artifact_bind"}
            << QList<bool>{false} << QStringList{"筑基后解锁"};
        // A sole owned artifact has nothing to be exchanged with, so there is no button at all.
        // The next row differs only in the owned count and gets the switch.
        QTest::newRow("owned alone") << other("art_feijian", true) << open << 1 << QStringList() << QStringList()
                                     << QList<bool>() << QStringList();
        QTest::newRow("owned of two") << other("art_feijian", true) << open << 2 << QStringList{"更换"}
                                      << QStringList{"artifact_switch"} << QList<bool>{true}
                                      << QStringList{"更换为当前本命法宝"};
        QTest::newRow("nurtures") << current() << open << 2 << QStringList{"温养（今日剩2次）", "灵石温养（剩0次）"}
                                  << QStringList{"artifact_nurture", "artifact_nurture_paid"}
                                  << QList<bool>{true, false} << QStringList{"", "今日灵石温养次数已用完"};
        // nurture_paid is present but null, and the paid button is still listed. The section has
        // no counters here, and a missing counter reads as 0 left.
        QTest::newRow("none left, no paid")
            << merged(current(), {{"nurture_paid", QJsonValue()}}) << QJsonObject{{"unlocked", true}} << 1
            << QStringList{"温养（今日剩0次）", "灵石温养（剩0次）"}
            << QStringList{"artifact_nurture", "artifact_nurture_paid"} << QList<bool>{false, false}
            << QStringList{"今日温养次数已用完，明日再来", "今日灵石温养次数已用完"};
        // Removing the key, as opposed to setting it to null, is what makes the paid button
        // disappear.
        QJsonObject plain = current();
        plain.remove("nurture_paid");
        QTest::newRow("no paid nurture") << plain << QJsonObject{{"unlocked", true}} << 1
                                         << QStringList{"温养（今日剩0次）"} << QStringList{"artifact_nurture"}
                                         << QList<bool>{false} << QStringList{"今日温养次数已用完，明日再来"};
        // At level 20 of 20 refining replaces the nurture buttons. Going from grade 3 to 4 also
        // needs the golden_core flag, so the same artifact is tested without and with it.
        const QJsonObject capped3 = current({{"level", 20}, {"grade", 3}});
        QTest::newRow("refine needs core")
            << capped3 << open << 1 << QStringList{"祭炼"} << QStringList{"artifact_refine"} << QList<bool>{false}
            << QStringList{"金丹后可祭炼成本命法宝"};
        QTest::newRow("refine with core")
            << capped3 << merged(open, {{"golden_core", true}}) << 1 << QStringList{"祭炼"}
            << QStringList{"artifact_refine"} << QList<bool>{true} << QStringList{"满级祭炼升为法宝"};
        // At the cap of grade 4 nothing is left to do. The button remains as a disabled statement
        // with an empty kind, so it has no action to send.
        QTest::newRow("perfect") << current({{"level", 20}, {"grade", 4}}) << open << 1 << QStringList{"已温养圆满"}
                                 << QStringList{""} << QList<bool>{false} << QStringList{""};
    }
    void actions()
    {
        QFETCH(QJsonObject, artifact);
        QFETCH(QJsonObject, zhuji);
        QFETCH(int, owned);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, kinds);
        QFETCH(QList<bool>, enabled);
        QFETCH(QStringList, hints);
        const QList<Action> actions = artifact_page::actions_for(artifact, zhuji, owned);
        // Stops the test before the loop can index past the expected lists. Only texts is
        // measured, so the other three lists of a table row must have the same length.
        QCOMPARE(actions.size(), texts.size());
        for (int index = 0; index < actions.size(); ++index) {
            QCOMPARE(actions[index].text, texts[index]);
            QCOMPARE(actions[index].kind, kinds[index]);
            QCOMPARE(actions[index].enabled, enabled[index]);
            QCOMPARE(actions[index].hint, hints[index]);
        }
    }

    void slots_and_feeding()
    {
        // Joins each slot's state with the grade name that opens it, so one string list checks the
        // number of slots, their order and both fields.
        auto states = [](const QJsonObject& artifact) {
            QStringList out;
            for (const artifact_page::Slot& slot : artifact_page::engrave_slots(artifact)) {
                out << slot.state + ":" + slot.unlock;
            }
            return out;
        };
        QCOMPARE(states(current()), (QStringList{"engraved:中品", "empty:上品", "locked:极品", "locked:法宝"}));
        // With engrave_slots raised from 2 to 3 the third slot changes from locked to waiting, not
        // to a second empty one, so a single slot is still offered for engraving.
        QCOMPARE(states(current({{"engrave_slots", 3}})),
                 (QStringList{"engraved:中品", "empty:上品", "waiting:极品", "locked:法宝"}));
        // The feeding still needed to reach spirit 10, where it becomes 0. With spirit 9, 250
        // experience leaves 5 to go, and an excessive 900 still yields 1 rather than 0 or a
        // negative number.
        QCOMPARE(artifact_page::feed_need(QJsonObject{{"spirit", 0}}), 165);
        QCOMPARE(artifact_page::feed_need(QJsonObject{{"spirit", 9}, {"spirit_exp", 250}}), 5);
        QCOMPARE(artifact_page::feed_need(QJsonObject{{"spirit", 10}}), 0);
        QCOMPARE(artifact_page::feed_need(QJsonObject{{"spirit", 9}, {"spirit_exp", 900}}), 1);
    }

    void loading_and_empty_texts()
    {
        // An empty section means that the data has not arrived, which is a different message from
        // a section whose artifact list is empty, as set further down.
        ArtifactRig rig{QJsonObject()};
        QCOMPARE(rig.named<QLabel>("Empty")->text(), QString("正在读取法宝数据…"));
        QVERIFY(rig.named("LockedNotice") == nullptr);
        QVERIFY(rig.named("Footnote") != nullptr);
        // Lowers only the stage, so the notice that now appears depends on cultivation and not on
        // the artifact data.
        rig.host.set_section("cultivation", QJsonObject{{"stage", 12}});
        rig.host.settle(1);
        QVERIFY(rig.named("LockedNotice") != nullptr);
        rig.host.set_section("zhuji", QJsonObject{{"artifacts", QJsonArray()}});
        rig.host.settle(1);
        QCOMPARE(rig.named<QLabel>("Empty")->text(), QString("当前职业暂无可认主的本命法宝"));
    }

    void main_view_and_brief_cards()
    {
        ArtifactRig rig(section({current(), other("art_feijian", true), other("art_huoya", false)}));
        QVERIFY(rig.named("MainView") != nullptr);
        QVERIFY(rig.named("Brief_art_feijian")->findChild<QPushButton*>("artifact_switch") != nullptr);
        QVERIFY(rig.named("Brief_art_huoya")->findChild<QPushButton*>("artifact_bind") != nullptr);
        // The current artifact is already in the main view and must not appear a second time as a
        // brief card.
        QVERIFY(rig.named("Brief_art_zhenyue") == nullptr);
        QCOMPARE(full(rig.named("Hero")->findChild<QLabel*>("Level")), QString("等级 12 / 20"));

        // Owned but not current: there is no main view, and with a single owned artifact the card
        // carries no button, matching the "owned alone" row of the action table.
        ArtifactRig lonely(section({other("art_feijian", true)}));
        QVERIFY(lonely.named("MainView") == nullptr);
        QVERIFY(lonely.named("Brief_art_feijian")->findChild<QPushButton*>() == nullptr);
    }

    // Without the artifact's picture the hero's showcase is an empty disc: nothing is drawn in
    // the picture's place.
    void the_showcase_stays_empty_without_a_picture()
    {
        ArtifactRig rig(section({current()}));
        QWidget* showcase = rig.named("Hero")->findChild<QWidget*>("Showcase");
        QVERIFY(showcase != nullptr);
        const QImage drawn = showcase->grab().toImage();
        const QPoint centre = drawn.rect().center();
        // The centre pixel is the reference, so the test needs no knowledge of the disc's colour.
        const QRgb middle = drawn.pixel(centre);
        // SIDE is in logical pixels and the grabbed image in device pixels, hence the ratio.
        // Reaching 0.3 of the side each way puts the corners about 0.42 from the centre, inside a
        // disc of radius 0.5, so its rim is not sampled.
        const int reach = int(artifact_showcase::SIDE * drawn.devicePixelRatio() * 0.3);
        // Steps of 2 check about a quarter of the pixels, which is enough to find a drawn shape
        // and not a lone dot.
        for (int y = centre.y() - reach; y <= centre.y() + reach; y += 2) {
            for (int x = centre.x() - reach; x <= centre.x() + reach; x += 2) {
                QCOMPARE(drawn.pixel(x, y), middle);
            }
        }
    }

    void flag_alone_gates_the_artifact_actions()
    {
        QJsonObject zhuji = section({current(), other("art_huoya", false)});
        zhuji.remove("unlocked");
        // 200 star_iron and the rig's stage 13 rule out lack of material or stage as a reason, so
        // the missing flag alone explains the disabled buttons. Engraving upgrades and feeding
        // stay enabled without it.
        ArtifactRig rig(zhuji, bag(200));
        QVERIFY(!rig.named<QPushButton>("artifact_bind")->isEnabled());
        QVERIFY(!rig.named<QPushButton>("artifact_nurture")->isEnabled());
        rig.tab("engrave");
        QVERIFY(rig.named("Slot0")->findChild<QPushButton*>("UpgradeButton")->isEnabled());
        rig.tab("spirit");
        QVERIFY(rig.named<QPushButton>("Feed1")->isEnabled());
    }

    void nurture_tab_payloads_and_costs()
    {
        ArtifactRig rig(section({current()}));
        QStringList costs;
        for (const QLabel* line : rig.menu->findChildren<QLabel*>("CostLine")) {
            costs << line->text();
        }
        // The paid line names no amount held, while the essence in the free line does. The list
        // also fixes the order of the two lines.
        QCOMPARE(costs, (QStringList{"温养消耗：修炼精华×5（持有3）、银两×1000", "灵石温养消耗：灵石×20"}));
        // The bag holds 3 of the 5 essence needed, and the click still sends the intent: for this
        // button the cost is displayed but does not disable it.
        rig.named<QPushButton>("artifact_nurture")->click();
        QCOMPARE(rig.host.intents.last(), (QJsonObject{{"kind", "artifact_nurture"}}));
        // Marks the first request as finished before the second button is clicked.
        Q_EMIT rig.host.state->game_completed();
        rig.named<QPushButton>("artifact_nurture_paid")->click();
        QCOMPARE(rig.host.intents.last(), (QJsonObject{{"kind", "artifact_nurture_paid"}}));
    }

    void other_payloads()
    {
        ArtifactRig rig(section({current(), other("art_feijian", true), other("art_huoya", false)}));
        // Switching and binding name their artifact by id, whereas the nurture and refine intents
        // carry only a kind because they concern the current one.
        rig.named("Brief_art_feijian")->findChild<QPushButton*>("artifact_switch")->click();
        QCOMPARE(rig.host.intents.last(), (QJsonObject{{"kind", "artifact_switch"}, {"id", "art_feijian"}}));
        Q_EMIT rig.host.state->game_completed();
        rig.named("Brief_art_huoya")->findChild<QPushButton*>("artifact_bind")->click();
        QCOMPARE(rig.host.intents.last(), (QJsonObject{{"kind", "artifact_bind"}, {"id", "art_huoya"}}));
        Q_EMIT rig.host.state->game_completed();
        // Grade 1 at its cap of 20 can be refined to 上品 without a golden_core flag, unlike the
        // step from grade 3 in the action table.
        rig.host.set_section("zhuji", section({current({{"level", 20}, {"grade", 1}}), other("art_feijian", true)}));
        rig.host.settle(1);
        QCOMPARE(rig.named<QPushButton>("artifact_refine")->toolTip(), QString("满级祭炼升为上品"));
        rig.named<QPushButton>("artifact_refine")->click();
        QCOMPARE(rig.host.intents.last(), (QJsonObject{{"kind", "artifact_refine"}}));
    }

    void engraving_slots_and_picker()
    {
        ArtifactRig rig(section({current()}));
        rig.tab("engrave");
        QCOMPARE(rig.page()->tab, QString("engrave"));
        QCOMPARE(rig.named("Slot1")->property("slot_state").toString(), QString("empty"));
        // The empty slot shows its picker at once, while the engraved one keeps it closed until
        // its change button is used.
        QVERIFY(rig.named("Slot1")->findChild<QWidget*>("KindPicker") != nullptr);
        QVERIFY(rig.named("Slot0")->findChild<QWidget*>("KindPicker") == nullptr);
        QCOMPARE(rig.named("Slot2")->findChild<QLabel*>("SlotText")->text(), QString("未开启 · 祭炼至极品开启"));
        QCOMPARE(rig.named("Slot3")->findChild<QLabel*>("SlotText")->text(), QString("未开启 · 祭炼至法宝开启"));
        // The data has no engrave_switch record, and the text then quotes 2 star_iron. The next
        // test supplies a record of 20 and expects that number instead.
        QVERIFY(rig.named<QLabel>("Explain")->text().contains("消耗星陨铁×2；"));
        auto* up = rig.named("Slot0")->findChild<QPushButton*>("UpgradeButton");
        QCOMPARE(up->text(), QString("升级（星辰砂×2、银两×500）"));
        up->click();
        // The slot index travels as a string in "id", and engraving adds the chosen kind as
        // "target".
        QCOMPARE(rig.host.intents.last(), (QJsonObject{{"kind", "artifact_engrave_up"}, {"id", "0"}}));
        Q_EMIT rig.host.state->game_completed();
        rig.named("Slot1")->findChild<QPushButton*>("Kind_guard")->click();
        QCOMPARE(rig.host.intents.last(),
                 (QJsonObject{{"kind", "artifact_engrave"}, {"id", "1"}, {"target", "guard"}}));
        Q_EMIT rig.host.state->game_completed();
        // The change button opens slot 0's picker with its own kind refused; no engrave_switch
        // record means no cost to check.
        rig.named("Slot0")->findChild<QPushButton*>("ChangeButton")->click();
        rig.host.settle(1);
        QWidget* picker = rig.named("Slot0")->findChild<QWidget*>("KindPicker");
        QVERIFY(picker != nullptr);
        QCOMPARE(rig.named("Slot0")->findChild<QPushButton*>("ChangeButton")->text(), QString("收起"));
        QVERIFY(!picker->findChild<QPushButton*>("Kind_edge")->isEnabled());
        QVERIFY(picker->findChild<QPushButton*>("Kind_guard")->isEnabled());
        // The picker survives a re-render and closes on a tab change.
        rig.host.set_section("zhuji", section({current({{"level", 13}})}));
        rig.host.settle(1);
        QVERIFY(rig.named("Slot0")->findChild<QWidget*>("KindPicker") != nullptr);
        rig.tab("spirit");
        rig.tab("engrave");
        QVERIFY(rig.named("Slot0")->findChild<QWidget*>("KindPicker") == nullptr);
    }

    void engraving_switch_cost_and_tier_cap()
    {
        QJsonObject engraving = ENGRAVING;
        // Raises the tier to its cap of 5. Sand and coins still cover the upgrade, so the cap is
        // the only reason for the disabled button and its warning.
        engraving.insert("tier", 5);
        ArtifactRig rig(section(
            {current({{"engravings", QJsonArray{engraving}}, {"engrave_switch", QJsonObject{{"star_iron", 20}}}})}));
        rig.tab("engrave");
        QVERIFY(rig.named<QLabel>("Explain")->text().contains("消耗星陨铁×20；"));
        QVERIFY(!rig.named("Slot0")->findChild<QPushButton*>("UpgradeButton")->isEnabled());
        QCOMPARE(warns(rig.named("Slot0")), QStringList{"器纹等级受法宝等级限制，温养法宝后可继续升级"});
        rig.named("Slot0")->findChild<QPushButton*>("ChangeButton")->click();
        rig.host.settle(1);
        // Switching costs 20 star_iron and the bag holds 12, so even a kind that differs from the
        // engraved one is refused.
        QVERIFY(!rig.named("Slot0")->findChild<QPushButton*>("Kind_guard")->isEnabled());
    }

    void feeding_data()
    {
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<qint64>("iron");
        QTest::addColumn<QList<bool>>("enabled");
        // Spirit 0 needs far more than 12 star_iron, so a batch is enabled only if the iron covers
        // it in full; 50 is out of reach.
        QTest::newRow("spirit 0, 12 iron")
            << QJsonObject{{"spirit", 0}, {"spirit_exp", 0}} << qint64(12) << QList<bool>{true, true, false};
        // Only 5 more are needed here, and 5 star_iron cover that. The largest batch is therefore
        // enabled although the bag holds fewer than 50: the smaller of batch and need decides.
        QTest::newRow("spirit 9, 5 iron")
            << QJsonObject{{"spirit", 9}, {"spirit_exp", 250}} << qint64(5) << QList<bool>{true, true, true};
    }
    void feeding()
    {
        QFETCH(QJsonObject, extra);
        QFETCH(qint64, iron);
        QFETCH(QList<bool>, enabled);
        ArtifactRig rig(section({current(extra)}), bag(iron));
        rig.tab("spirit");
        for (int index = 0; index < 3; ++index) {
            QCOMPARE(rig.named<QPushButton>(QString("Feed%1").arg(artifact_page::FEED_BATCHES[index]))->isEnabled(),
                     enabled[index]);
        }
        // The intent carries the batch size 50 even when only 5 are needed.
        rig.named<QPushButton>("Feed50")->click();
        // A disabled button sends nothing, so the intent list may still be empty, and last() must
        // not be called on an empty list.
        if (enabled[2]) {
            QCOMPARE(rig.host.intents.last(), (QJsonObject{{"kind", "artifact_spirit_feed"}, {"quantity", 50}}));
        }
    }

    void awakening()
    {
        // Grade 2 is too low to awaken, and the warning builds the grade_name given here into its
        // text.
        ArtifactRig rig(section({current({{"grade", 2}, {"grade_name", "上品"}})}));
        rig.tab("awaken");
        QCOMPARE(warns(rig.menu), QStringList{"当前为上品，金丹期祭炼成本命法宝后才能觉醒"});
        // Level 30 equals awaken_level, which is enough. The later section with level 29 is one
        // short and must both disable the button and name the level required.
        rig.host.set_section("zhuji", section({current({{"grade", 4}, {"stars", 1}, {"level", 30}, {"cap", 40}})}));
        rig.host.settle(1);
        QVERIFY(rig.named<QPushButton>("artifact_awaken")->isEnabled());
        rig.named<QPushButton>("artifact_awaken")->click();
        QCOMPARE(rig.host.intents.last(), (QJsonObject{{"kind", "artifact_awaken"}}));
        Q_EMIT rig.host.state->game_completed();
        rig.host.set_section("zhuji", section({current({{"grade", 4}, {"stars", 1}, {"level", 29}, {"cap", 40}})}));
        rig.host.settle(1);
        QVERIFY(!rig.named<QPushButton>("artifact_awaken")->isEnabled());
        QCOMPARE(warns(rig.menu), QStringList{"温养法宝到 30 级后可觉醒"});
        // The level falls back to the default 12, below the 30 needed to awaken, yet the page
        // shows the finished state: five stars take precedence over the level check.
        rig.host.set_section("zhuji", section({current({{"grade", 4}, {"stars", 5}})}));
        rig.host.settle(1);
        QVERIFY(rig.named("AwakenFull") != nullptr);
    }

    void renders_every_tab()
    {
        ArtifactRig rig(section({current(), other("art_feijian", true), other("art_huoya", false)}));
        // Walks the page's own tab table, so a tab added there is rendered without touching this
        // test. The id goes into the file name to keep the pictures apart.
        for (const auto& [id, caption] : artifact_page::TABS) {
            Q_UNUSED(caption);
            rig.tab(id);
            QCOMPARE(rig.page()->tab, id);
            QCOMPARE(rig.host.window.save_checked_png(QString("artifact_tab_%1.png").arg(id)), QStringList());
        }
        // The landscape size and the landscape flag are separate arguments and must be passed
        // together, since the size alone leaves the layout flag false.
        ArtifactRig wide(section({current(), other("art_feijian", true), other("art_huoya", false)}), bag(12),
                         PageHarness::LANDSCAPE, true);
        QCOMPARE(wide.host.window.save_checked_png("artifact_wide.png"), QStringList());
    }
};

QTEST_MAIN(ArtifactPageTest)
#include "artifact_page_test.moc"
