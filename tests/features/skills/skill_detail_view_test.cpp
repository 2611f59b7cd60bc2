/*
 * Checks the card that explains one skill and lets the player learn, equip or unequip it. A test
 * gives DetailHarness a skill id and a snapshot; the harness loads the snapshot into its loadout,
 * builds the view on it and opens the view in a dialog. Presses and direct calls go from the view
 * to the loadout, which either changes itself at once or, when server-managed, emits a command
 * that the harness records while the view shows a pending state. A later snapshot plays the
 * server's answer. Time comes from a stepped clock, so waits pass only when a test steps them, and
 * frames have to be stepped before a change is read.
 */
#include "features/skills/skill_detail_view.h"
#include "client/state/game_skill_loadout.h"
#include "features/skills/skill_detail_screens.h"
#include "features/skills/skill_panel.h"
#include "support/page_harness.h"
#include "support/skill_panel_fixture.h"
#include "support/stepped_clock.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/pages/game_menu_page.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <memory>

namespace {

// Ten characters outside the basic plane: each is two UTF-16 units.
const QString ASTRAL_NAME = QStringLiteral("𠀀𠀁𠀂𠀃𠀄𠀅𠀆𠀇𠀈𠀉");

// The arguments win over keys of the same name in extra. A profession is not filled in, and its
// absence matters: "tome" has none and is therefore learned from a book.
QJsonObject skill(const QString& id, const QString& name, const QString& kind, QJsonObject extra)
{
    extra.insert("id", id);
    extra.insert("name", name);
    extra.insert("kind", kind);
    return extra;
}

// One mage profession with a plain damage skill, skills shaped to reach every part of the
// card, a gongfa with its mastery skill and a natal-artifact skill.
const GameSkillCatalog& test_catalog()
{
    // Built at the first call and then shared by every harness, so it has to stay constant.
    // Numbers used further down come from here: "bolt" has power 1.0 and five levels, "focus"
    // gives 10 attack for each level, and "spark" needs "bolt" and 200 mastery.
    static const GameSkillCatalog catalog(QJsonObject{
        {"professions", QJsonArray{QJsonObject{{"id", "mage"}, {"name", "法修"}, {"resource", "灵力"}}}},
        {"skills",
         QJsonArray{
             skill("bolt", "雷击", "active",
                   {{"profession", "mage"},
                    {"branch", "雷法"},
                    {"description", "引雷击敌。"},
                    {"max_level", 5},
                    {"cooldown", 3},
                    {"cost", 6.5},
                    {"resource_cost", 40},
                    {"cast_time", 0.5},
                    {"range", 300},
                    {"target", "enemy"},
                    {"glyph", "雷"},
                    {"effects", QJsonArray{QJsonObject{{"kind", "damage"}, {"power", 1.0}, {"school", "spell"}}}}}),
             skill("spark", "电芒", "active",
                   {{"profession", "mage"},
                    {"requires", QJsonArray{"bolt"}},
                    {"unlock_mastery", 200},
                    {"cast_time", 0},
                    {"channel", 3},
                    {"radius", 90},
                    {"max_targets", 4},
                    {"stationary", true},
                    {"target", "enemy"},
                    {"effects", QJsonArray{QJsonObject{{"kind", "interrupt"}}}}}),
             skill("ward", "灵盾", "active",
                   {{"profession", "mage"},
                    {"target", "self"},
                    {"effects", QJsonArray{QJsonObject{{"kind", "interrupt"}}}}}),
             skill("focus", "凝神", "passive",
                   {{"profession", "mage"},
                    {"stats", QJsonObject{{"attack", 10}}},
                    {"trigger", "crit"},
                    {"trigger_chance", 25},
                    {"internal_cooldown", 2.5},
                    {"effects", QJsonArray{QJsonObject{{"kind", "interrupt"}}}}}),
             skill("tome", "天书", "active",
                   {{"branch", "公共"}, {"target", "enemy"}, {"effects", QJsonArray{QJsonObject{{"kind", "dash"}}}}}),
             skill("rare", ASTRAL_NAME, "active", {{"profession", "mage"}, {"target", "enemy"}}),
             skill("gf_fire", "炎诀", "active",
                   {{"gongfa", true},
                    {"max_level", 4},
                    {"target", "enemy"},
                    {"cooldown", 10},
                    {"effects", QJsonArray{QJsonObject{{"kind", "damage"}, {"power", 1.5}, {"school", "spell"}}}}}),
             skill("gf_fire_m", "炎心", "passive",
                   {{"gongfa", true},
                    {"max_level", 1},
                    {"description", "炎诀圆满后自动生效。"},
                    {"stats", QJsonObject{{"spell_power", 10}}}}),
             skill("art_seal", "镇印", "active",
                   {{"artifact", "art_x"},
                    {"branch", "法宝"},
                    {"max_level", 10},
                    {"target", "enemy"},
                    {"effects", QJsonArray{QJsonObject{{"kind", "damage"}, {"power", 2.0}, {"school", "physical"}}}}}),
         }}});
    return catalog;
}

// The position in a list is the slot index, and an empty string keeps a slot free: {"", "bolt"}
// puts "bolt" into slot 1. The 3 points pay exactly for the step from level 2 to 3, and the 50
// mastery is too little for "spark".
QJsonObject snapshot(const QJsonObject& learned, const QStringList& active = {}, const QStringList& passive = {})
{
    return QJsonObject{{"profession", "mage"},
                       {"learned", learned},
                       {"points", 3},
                       {"mastery", 50},
                       {"active", QJsonArray::fromStringList(active)},
                       {"passive", QJsonArray::fromStringList(passive)}};
}

// The colour for gains and for requirements that are met. Tests look for it in a label's style
// sheet, so the spelling has to match the view's.
QString green()
{
    return QStringLiteral("#2f7a52");
}

// A skill detail view in the screen's modal dialog, as the play screen shows it: a stable size
// because the view answers a preferred width, time stepped by hand.
class DetailHarness {
public:
    explicit DetailHarness(QSize size = PageHarness::PORTRAIT) : window(size), loadout(test_catalog())
    {
        // Set before anything is shown, so that the waits of the view run on the stepped time from
        // the start.
        window.use_clock(&clock);
        auto* page = window.set_page(new QWidget);
        // The name is for the style sheet below: its selector matches this widget alone, so the
        // dark background is not passed on to children.
        page->setObjectName("DetailPage");
        page->setAttribute(Qt::WA_StyledBackground);
        page->setStyleSheet(QStringLiteral("#DetailPage { background-color: #141a17; }"));
        dialog = new GameNoticeDialog(window.host());
        // Keeps the commands in the order they were sent. The lambda holds this, so the harness
        // has to stay where it was built.
        QObject::connect(&loadout, &GameSkillLoadout::command_requested, &loadout,
                         [this](const QJsonObject& command) { commands.append(command); });
        window.show();
    }

    // Declared before the window, which keeps its address, so that the clock is destroyed after
    // it.
    SteppedClock clock;
    PageHarness window;
    GameSkillLoadout loadout;
    // The dialog belongs to the host. QPointer turns null if the host deletes it first.
    QPointer<GameNoticeDialog> dialog;
    QList<QJsonObject> commands;

    // The snapshot goes in before the view is built, so the first render already shows the wanted
    // state. The result is null if the dialog holds some other content.
    skill_detail_view* open(const QString& id, const QJsonObject& skills)
    {
        loadout.set_snapshot(skills);
        QWidget* content = skill_detail_screens::detail_view(&loadout, id);
        dialog->open_content(QStringLiteral("技能详情"), content, QString(), true);
        settle();
        return view();
    }
    skill_detail_view* view() const { return qobject_cast<skill_detail_view*>(dialog->custom_content()); }
    void settle(int frames = 4) { window.step_frames(frames); }

    // Every text the card shows, labels and buttons, in no particular order.
    QStringList texts() const
    {
        // Visibility is asked relative to the view, so texts scrolled out of sight count while
        // hidden ones do not. Needs an open view, as view() is used unchecked.
        QStringList out;
        for (const QLabel* label : view()->findChildren<QLabel*>()) {
            if (label->isVisibleTo(view()) && !label->text().isEmpty()) out.append(label->text());
        }
        for (const QPushButton* button : view()->findChildren<QPushButton*>()) {
            if (button->isVisibleTo(view())) out.append(button->text());
        }
        return out;
    }
    // Matches the whole text and returns the first hit, or null when the card does not show it.
    // Tests that go on to read the style sheet depend on the text being there.
    QLabel* label(const QString& text) const
    {
        for (QLabel* found : view()->findChildren<QLabel*>()) {
            if (found->text() == text && found->isVisibleTo(view())) return found;
        }
        return nullptr;
    }
    QPushButton* button(const QString& name) const { return view()->findChild<QPushButton*>(name); }
    // Buttons are named from 0 while their captions count from 1, so Slot0 reads "1\n—" when it is
    // free. A card without a slot row gives an empty string.
    QString slot_caption(int index) const
    {
        QPushButton* slot = button(QStringLiteral("Slot%1").arg(index));
        return slot != nullptr ? slot->text() : QString();
    }
};

}  // namespace

class SkillDetailViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rank_scale_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("scale");
        // The scale is 1 + 0.12 × (level - 1), so level 4 gives 1.36. An unlearned skill counts as
        // level 1, and levels above 5 stay at the 1.48 of level 5.
        QTest::newRow("unlearned") << 0 << 1.0;
        QTest::newRow("first") << 1 << 1.0;
        QTest::newRow("second") << 2 << 1.12;
        QTest::newRow("fourth") << 4 << 1.36;
        QTest::newRow("fifth") << 5 << 1.48;
        QTest::newRow("beyond") << 9 << 1.48;
    }
    void rank_scale()
    {
        QFETCH(int, level);
        QFETCH(double, scale);
        // 0.12 has no exact binary form, so the product is compared with a tolerance.
        QVERIFY(qAbs(skill_detail_view::rank_scale(level) - scale) < 1e-9);
    }

    void content_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<QString>("learn");
        QTest::addColumn<bool>("slot_row");
        // An unlearned skill is described as it will be at level 1, so power 1.0 reads as 100%.
        // There is no separate next level and no slot row until it is learned.
        QTest::newRow("level 0") << "bolt" << 0
                                 << QStringList{"雷击",
                                                "主动技能 · 法修 · 雷法分支",
                                                "未学习",
                                                "学习后（Lv.1）",
                                                "· 造成法攻100%的伤害",
                                                "冷却 3 秒",
                                                "消耗 6.5 真元",
                                                "消耗 40 灵力",
                                                "施法 0.5 秒",
                                                "射程 300",
                                                "可移动施法",
                                                "修习条件",
                                                "技能点",
                                                "需要 1 · 持有 3",
                                                "突破小境界 +1 · 跨大境界 +3 · 修习心得每个 +1"}
                                 << QStringList{"下一级（Lv.2）", "未装配", "装配到主动栏（点选位置）"}
                                 << "学习 · 消耗 1 技能点" << false;
        // The shown and the next level stand side by side: 1.0 × 1.12 gives 112% and 1.0 × 1.24
        // gives 124%. The price is 3 points, which is just what the snapshot holds.
        QTest::newRow("level 2") << "bolt" << 2 << QStringList{"Lv.2 / 5",
                                                               "当前（Lv.2）",
                                                               "· 造成法攻112%的伤害",
                                                               "下一级（Lv.3）",
                                                               "· 造成法攻124%的伤害",
                                                               "需要 3 · 持有 3",
                                                               "未装配",
                                                               "装配到主动栏（点选位置）"}
                                 << QStringList{"学习后（Lv.1）"} << "升级到 Lv.3 · 消耗 3 技能点" << true;
        // At the highest level there is nothing left to buy, so the next level, the conditions and
        // the learn button all go. The slot row stays.
        QTest::newRow("level 5") << "bolt" << 5
                                 << QStringList{"Lv.5 / 5  已满级", "当前（Lv.5）· 已满级", "· 造成法攻148%的伤害"}
                                 << QStringList{"下一级（Lv.6）", "修习条件", "技能点"} << QString() << true;
        // A gongfa is not paid for with points. The card shows how to comprehend it in place of
        // the conditions, and it has no learn button at any tier.
        QTest::newRow("gongfa tier 0") << "gf_fire" << 0
                                       << QStringList{"主动技能 · 功法",
                                                      "未参悟",
                                                      "入门后",
                                                      "参悟方式",
                                                      "圆满神通「炎心」（圆满后解锁）",
                                                      "前往藏经阁参悟功法，入门后可装配到主动栏"}
                                       << QStringList{"修习条件", "装配到主动栏（点选位置）"} << QString() << false;
        // Tiers have names instead of numbers. Once the first is reached the slot row takes the
        // place of the advice on where to go.
        QTest::newRow("gongfa tier 2") << "gf_fire" << 2
                                       << QStringList{"小成 · 2 / 4 层", "当前（小成）", "下一层（大成）",
                                                      "装配到主动栏（点选位置）"}
                                       << QStringList{"前往藏经阁参悟功法，入门后可装配到主动栏", "修习条件"}
                                       << QString() << true;
        // This passive takes effect by itself when its gongfa is complete, so the usual sentence
        // about equipping a passive must not appear.
        QTest::newRow("passive gongfa") << "gf_fire_m" << 0
                                        << QStringList{"被动技能 · 功法", "圆满后自动生效",
                                                       "对应功法参悟圆满后自动生效的被动神通，不占被动栏。",
                                                       "圆满神通自动生效，无需装配"}
                                        << QStringList{"装配到被动栏后生效。", "修习条件"} << QString() << false;
        // An artifact skill has its own fixed slot, so neither the slot row nor the "not equipped"
        // line applies.
        QTest::newRow("artifact skill") << "art_seal" << 0
                                        << QStringList{"主动技能 · 功法 · 法宝神通", "本命法宝神通", "获取方式",
                                                       "法宝神通：认主本命法宝后在第6技能槽施放"}
                                        << QStringList{"修习条件", "未装配"} << QString() << false;
        // An interrupt does not grow with the level, so there is no next level to preview,
        // although the upgrade is still offered. A cast time of 0 is worded as instant, and both
        // the mastery and the prerequisite are listed.
        QTest::newRow("interrupt only") << "spark" << 2 << QStringList{"瞬发",
                                                                       "引导 3 次",
                                                                       "范围半径 90",
                                                                       "最多 4 个目标",
                                                                       "需站定施法",
                                                                       "· 打断目标施法与普攻前摇",
                                                                       "历练（击败怪物）",
                                                                       "50 / 200",
                                                                       "前置技能",
                                                                       "雷击 · 已学"}
                                        << QStringList{"下一级（Lv.3）"} << "升级到 Lv.3 · 消耗 3 技能点" << true;
        // A passive is described by its trigger and its stats, and a cooldown of zero must not be
        // printed for it.
        QTest::newRow("passive with stats")
            << "focus" << 2
            << QStringList{"被动技能 · 法修", "下一级（Lv.3）", "暴击时 25% 概率触发，触发间隔 2.5 秒",
                           "装配到被动栏后生效。", "装配到被动栏（点选位置）"}
            << QStringList{"冷却 0 秒"} << "升级到 Lv.3 · 消耗 3 技能点" << true;
        // With no profession the skill costs a complete book instead of points. The snapshot holds
        // none, so the button's text names the price while another line says what is missing.
        QTest::newRow("book skill") << "tome" << 0
                                    << QStringList{"主动技能 · 功法", "完整秘籍", "需要 1 本 · 持有 0", "缺少完整秘籍"}
                                    << QStringList{"技能点"} << "学习 · 消耗 1 本秘籍" << false;
    }
    void content()
    {
        QFETCH(QString, id);
        QFETCH(int, level);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        QFETCH(QString, learn);
        QFETCH(bool, slot_row);
        DetailHarness harness;
        // "bolt" is learned in every row so that the prerequisite of "spark" is met. For the
        // "bolt" rows the next line overwrites it with the level under test.
        QJsonObject learned{{"bolt", 1}};
        learned.insert(id, level);
        // Unlearned means that the id is missing from the object, so a level of 0 is taken out
        // again.
        if (level == 0) learned.remove(id);
        QVERIFY(harness.open(id, snapshot(learned)) != nullptr);
        const QStringList texts = harness.texts();
        // On failure the message lists everything the card did show, which makes a reworded text
        // easy to spot.
        for (const QString& text : shown) QVERIFY2(texts.contains(text), qPrintable(text + " | " + texts.join(" | ")));
        for (const QString& text : absent) QVERIFY2(!texts.contains(text), qPrintable(text));
        QPushButton* learn_button = harness.button("LearnButton");
        // An empty expectation stands for "no button", not for a button without text.
        QCOMPARE(learn_button != nullptr, !learn.isEmpty());
        if (learn_button != nullptr) QCOMPARE(learn_button->text(), learn);
        // The slot buttons come as a row, so looking for the first one is enough.
        QCOMPARE(harness.button("Slot0") != nullptr, slot_row);
    }

    void next_level_lines_are_green()
    {
        DetailHarness harness;
        harness.open("bolt", snapshot({{"bolt", 2}}));
        QVERIFY(harness.label("· 造成法攻124%的伤害")->styleSheet().contains(green()));
        // The current level keeps the normal colour. Green marks only what would be gained, and in
        // the next check a requirement that is met.
        QVERIFY(!harness.label("· 造成法攻112%的伤害")->styleSheet().contains(green()));
        QVERIFY(harness.label("需要 3 · 持有 3")->styleSheet().contains(green()));
    }

    void stat_rows_follow_the_shown_level()
    {
        DetailHarness harness;
        harness.open("focus", snapshot({{"focus", 2}}));
        const QStringList texts = harness.texts();
        QVERIFY(texts.contains("物攻"));
        // 10 attack for each level gives +20 at level 2 and +30 at level 3.
        QVERIFY(texts.contains("+20"));
        QVERIFY(texts.contains("+30"));
        QVERIFY(harness.label("+30")->styleSheet().contains(green()));
    }

    void a_mastered_gongfa_shows_its_mastery_in_effect()
    {
        DetailHarness harness;
        // Level 4 is the highest of "gf_fire". The mastery skill itself is not in the snapshot, so
        // its "in effect" line follows from the gongfa's level alone.
        harness.open("gf_fire", snapshot({{"gf_fire", 4}}));
        QVERIFY(harness.texts().contains("圆满神通「炎心」（已生效）"));
        QVERIFY(harness.label("圆满神通「炎心」（已生效）")->styleSheet().contains(green()));
    }

    void a_slotted_skill_shows_its_slot()
    {
        DetailHarness harness;
        // The empty first entry moves "bolt" to index 1, which the card calls slot 2.
        harness.open("bolt", snapshot({{"bolt", 2}}, {"", "bolt"}));
        QVERIFY(harness.texts().contains("已装配 · 主动栏 2"));
        QCOMPARE(harness.slot_caption(1), QStringLiteral("2\n雷击"));
        QCOMPARE(harness.slot_caption(0), QStringLiteral("1\n—"));
        // The tooltip says what a press would do: nothing new on the skill's own slot, and
        // equipping on a free one.
        QCOMPARE(harness.button("Slot1")->toolTip(), QStringLiteral("当前位置"));
        QCOMPARE(harness.button("Slot0")->toolTip(), QStringLiteral("装配到空位"));
        QVERIFY(harness.button("UnequipButton") != nullptr);
        QCOMPARE(harness.button("UnequipButton")->text(), QStringLiteral("卸下"));
    }

    void occupant_names_are_cut_by_code_points()
    {
        DetailHarness harness;
        harness.open("bolt", snapshot({{"bolt", 1}, {"rare", 1}}, {"rare"}));
        // The caption takes three characters and the tooltip eight of the ten. Each is a surrogate
        // pair, so counting UTF-16 units would cut after one and a half characters and leave a
        // broken one.
        QCOMPARE(harness.slot_caption(0), QStringLiteral("1\n𠀀𠀁𠀂"));
        QCOMPARE(harness.button("Slot0")->toolTip(), QStringLiteral("替换「𠀀𠀁𠀂𠀃𠀄𠀅𠀆𠀇」"));
    }

    void an_unknown_skill_shows_only_the_unavailable_line()
    {
        DetailHarness harness;
        skill_detail_view* view = harness.open("missing", snapshot({}));
        // Compares the whole list, so a stray button or heading for an unknown id would fail too.
        QCOMPARE(harness.texts(), QStringList{"技能资料暂不可用"});
        // With next to no content the height rests on the lower limit that the view sets itself.
        QCOMPARE(view->dialog_measure_height().value(), skill_detail_view::MINIMUM_MEASURE);
    }

    void pressing_a_slot_shows_the_equip_until_the_server_answers()
    {
        DetailHarness harness;
        // From here on an equip only sends a command. The loadout's slots stay as they are until a
        // snapshot arrives.
        harness.loadout.set_server_managed(true);
        harness.open("bolt", snapshot({{"bolt", 2}}));
        harness.window.tap(harness.button("Slot2"));
        harness.settle(1);
        QCOMPARE(harness.commands.size(), 1);
        QCOMPARE(harness.commands.first(),
                 (QJsonObject{{"type", "equip_skill"}, {"ability", "bolt"}, {"slot_kind", "active"}, {"slot", 2}}));
        // The slot announces the equip although the loadout still has it empty, so the caption
        // comes from the pending request.
        QCOMPARE(harness.slot_caption(2), QStringLiteral("3\n装配中"));
        // Plays the server's answer, with "bolt" at index 2.
        harness.loadout.set_snapshot(snapshot({{"bolt", 2}}, {"", "", "bolt"}));
        harness.settle(1);
        // An empty kind means that nothing is pending.
        QCOMPARE(harness.view()->pending().kind, QString());
        QCOMPARE(harness.slot_caption(2), QStringLiteral("3\n雷击"));
    }

    void an_unanswered_equip_ends_after_three_seconds()
    {
        DetailHarness harness;
        harness.loadout.set_server_managed(true);
        harness.open("bolt", snapshot({{"bolt", 2}}));
        // Called directly, without a press, because only the wait matters here.
        harness.view()->equip_into("active", 2);
        harness.window.step_seconds(2.0);
        // A second request restarts the wait.
        harness.view()->equip_into("active", 3);
        QCOMPARE(harness.slot_caption(3), QStringLiteral("4\n装配中"));
        // Only one request is pending at a time, so the first slot drops back to its real state,
        // which is empty.
        QCOMPARE(harness.slot_caption(2), QStringLiteral("3\n—"));
        // 2.9 s after the second request is 4.9 s after the first. If the wait had not been
        // restarted, it would have ended by now.
        harness.window.step_seconds(2.9);
        QCOMPARE(harness.slot_caption(3), QStringLiteral("4\n装配中"));
        // Brings the second request to 3.1 s, just past the limit of 3 s.
        harness.window.step_seconds(0.2);
        QCOMPARE(harness.slot_caption(3), QStringLiteral("4\n—"));
        QCOMPARE(harness.view()->pending().kind, QString());
    }

    void a_learn_is_pending_until_the_level_changes()
    {
        DetailHarness harness;
        harness.loadout.set_server_managed(true);
        harness.open("bolt", snapshot({{"bolt", 1}}));
        harness.window.tap(harness.button("LearnButton"));
        harness.settle(1);
        QCOMPARE(harness.commands.size(), 1);
        QCOMPARE(harness.commands.first(), (QJsonObject{{"type", "learn_skill"}, {"ability", "bolt"}}));
        QCOMPARE(harness.button("LearnButton")->text(), QStringLiteral("修习中…"));
        // The button is disabled while it waits, so a second press cannot send the command again.
        QVERIFY(!harness.button("LearnButton")->isEnabled());
        // A snapshot that does not change the level keeps it pending.
        harness.loadout.set_snapshot(snapshot({{"bolt", 1}}));
        harness.settle(1);
        QCOMPARE(harness.button("LearnButton")->text(), QStringLiteral("修习中…"));
        harness.loadout.set_snapshot(snapshot({{"bolt", 2}}));
        harness.settle(1);
        QCOMPARE(harness.button("LearnButton")->text(), QStringLiteral("升级到 Lv.3 · 消耗 3 技能点"));
        QVERIFY(harness.button("LearnButton")->isEnabled());
    }

    void a_blocked_learn_shows_its_reason()
    {
        DetailHarness harness;
        // The prerequisite is met here, which leaves the mastery of 50 out of 200 as the one
        // obstacle and so as the reason shown.
        harness.open("spark", snapshot({{"bolt", 1}}));
        QVERIFY(!harness.button("LearnButton")->isEnabled());
        QCOMPARE(harness.view()->findChild<QLabel*>("LearnBlockReason")->text(),
                 QStringLiteral("历练不足：需要 200，当前 50"));
        // Goes around the disabled button: learn() has to check the conditions itself and neither
        // send a command nor start a wait.
        harness.view()->learn();
        QVERIFY(harness.commands.isEmpty());
        QCOMPARE(harness.view()->pending().kind, QString());
    }

    void unmet_requirements_are_red()
    {
        DetailHarness harness;
        // With nothing learned the prerequisite fails as well. The points are judged on their own,
        // so that line stays green although the skill cannot be learned.
        harness.open("spark", snapshot({}));
        QVERIFY(harness.label("雷击 · 未学")->styleSheet().contains("#b0463e"));
        QVERIFY(harness.label("50 / 200")->styleSheet().contains("#b0463e"));
        QVERIFY(harness.label("需要 1 · 持有 3")->styleSheet().contains(green()));
    }

    void an_unequip_is_pending_until_the_slot_empties_or_time_runs_out()
    {
        DetailHarness harness;
        harness.loadout.set_server_managed(true);
        harness.open("bolt", snapshot({{"bolt", 2}}, {"bolt"}));
        harness.window.tap(harness.button("UnequipButton"));
        harness.settle(1);
        QCOMPARE(harness.commands.size(), 1);
        // An unequip is sent as a command with an empty ability for the slot.
        QCOMPARE(harness.commands.first().value("ability").toString(), QString());
        QCOMPARE(harness.button("UnequipButton")->text(), QStringLiteral("卸下中…"));
        QVERIFY(!harness.button("UnequipButton")->isEnabled());
        // Longer than the 3 s wait. Without an answer the button becomes usable again, and the
        // skill is still slotted.
        harness.window.step_seconds(3.1);
        QCOMPARE(harness.button("UnequipButton")->text(), QStringLiteral("卸下"));
        QVERIFY(harness.button("UnequipButton")->isEnabled());
        harness.view()->unequip();
        // A snapshot with no slotted skills is the confirmation: the slot is empty, so the wait
        // ends and the button has nothing left to remove.
        harness.loadout.set_snapshot(snapshot({{"bolt", 2}}));
        harness.settle(1);
        QCOMPARE(harness.view()->pending().kind, QString());
        QVERIFY(harness.button("UnequipButton") == nullptr);
    }

    void the_own_slot_resends_only_when_server_managed_data()
    {
        QTest::addColumn<bool>("server_managed");
        QTest::addColumn<int>("commands");
        // A server-managed loadout repeats the command for a slot that already holds the skill,
        // while a local one has nothing to do.
        QTest::newRow("server-managed") << true << 1;
        QTest::newRow("local") << false << 0;
    }
    void the_own_slot_resends_only_when_server_managed()
    {
        QFETCH(bool, server_managed);
        QFETCH(int, commands);
        DetailHarness harness;
        harness.loadout.set_server_managed(server_managed);
        harness.open("bolt", snapshot({{"bolt", 2}}, {"", "bolt"}));
        // Created after open(), so the change caused by loading the snapshot is not counted.
        QSignalSpy changes(&harness.loadout, &GameSkillLoadout::changed);
        harness.window.tap(harness.button("Slot1"));
        harness.settle(1);
        QCOMPARE(harness.commands.size(), commands);
        if (commands > 0) QCOMPARE(harness.commands.first().value("slot").toInt(), 1);
        QCOMPARE(changes.count(), 0);
        // The skill is already where the command wants it, so there is no answer to wait for and
        // the caption never turns to "equipping".
        QCOMPARE(harness.view()->pending().kind, QString());
        QCOMPARE(harness.slot_caption(1), QStringLiteral("2\n雷击"));
    }

    void a_local_equip_moves_the_skill_at_once()
    {
        DetailHarness harness;
        // The target slot is taken, so the equip has to decide what becomes of "rare".
        harness.open("bolt", snapshot({{"bolt", 2}, {"rare", 1}}, {"bolt", "", "rare"}));
        harness.window.tap(harness.button("Slot2"));
        harness.settle(1);
        QVERIFY(harness.commands.isEmpty());
        QCOMPARE(harness.loadout.slot("active", 2), QStringLiteral("bolt"));
        // The two skills trade places: "bolt" goes from 0 to 2, and "rare" moves into the slot
        // that became free.
        QCOMPARE(harness.loadout.slot("active", 0), QStringLiteral("rare"));
        QCOMPARE(harness.view()->pending().kind, QString());
        QCOMPARE(harness.slot_caption(2), QStringLiteral("3\n雷击"));
    }

    void preferred_height_data()
    {
        QTest::addColumn<QSize>("view");
        QTest::addColumn<int>("height");
        // The height is 86% of the window's, but at most 1000: 1280 gives 1100.8 and is cut to
        // 1000, 900 gives 774, and 1000 gives 860.
        QTest::newRow("portrait") << QSize(720, 1280) << 1000;
        QTest::newRow("landscape") << QSize(1600, 900) << 774;
        QTest::newRow("short portrait") << QSize(600, 1000) << 860;
    }
    void preferred_height()
    {
        QFETCH(QSize, view);
        QFETCH(int, height);
        // Asked of a view that was never set up, so the answer can depend only on the size passed
        // in.
        QCOMPARE(skill_detail_view().dialog_preferred_height(view).value(), height);
    }

    void the_dialog_takes_the_card_and_its_measured_height()
    {
        DetailHarness harness;
        skill_detail_view* view = harness.open("bolt", snapshot({{"bolt", 2}}));
        QVERIFY(harness.dialog->frameless());
        const int panel = harness.dialog->panel()->height();
        QVERIFY(panel <= 1000);
        // The dialog follows the measured content up to the preferred height of 1000, and beyond
        // that the card scrolls.
        QCOMPARE(panel, std::min(1000, view->dialog_measure_height().value()));
        // The card fills the panel, with two pixels left for rounding and borders.
        QVERIFY(view->card()->height() >= panel - 2);
        // The point test takes host coordinates, so the card's centre is mapped there first.
        const QPoint inside = view->card()->mapTo(harness.window.host(), view->card()->rect().center());
        QVERIFY(view->dialog_contains_point(inside).value());
        // A point in the corner of the window, outside the card.
        QVERIFY(!view->dialog_contains_point(QPoint(2, 2)).value());
    }

    void the_scroll_position_survives_a_render()
    {
        // Landscape is low enough for this long card to overflow, which the check on the maximum
        // makes sure of.
        DetailHarness harness(PageHarness::LANDSCAPE);
        skill_detail_view* view = harness.open("spark", snapshot({{"bolt", 1}, {"spark", 2}}));
        QScrollBar* bar = view->scroll_area()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        const int position = bar->value();
        // The same values again, yet a new snapshot makes the view render, which is when the
        // position could be lost.
        harness.loadout.set_snapshot(snapshot({{"bolt", 1}, {"spark", 2}}));
        harness.settle(2);
        // The scroll bar is looked up again, so the check does not depend on the old one having
        // survived the render.
        QCOMPARE(view->scroll_area()->verticalScrollBar()->value(), position);
    }

    void slots_carry_the_guide_tag_on_eligible_skills_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("tagged");
        // The tag needs an active skill of a profession that is aimed at an enemy. Each of the
        // other rows breaks one of these conditions.
        QTest::newRow("enemy profession skill") << "bolt" << true;
        QTest::newRow("self-targeted") << "ward" << false;
        QTest::newRow("passive") << "focus" << false;
        QTest::newRow("gongfa") << "gf_fire" << false;
        QTest::newRow("book skill") << "tome" << false;
    }
    void slots_carry_the_guide_tag_on_eligible_skills()
    {
        QFETCH(QString, id);
        QFETCH(bool, tagged);
        DetailHarness harness;
        // Learned at level 1 in each row, because an unlearned skill has no slot row that could
        // carry a tag.
        harness.open(id, snapshot({{id, 1}}));
        for (int index = 0; index < GameSkillLoadout::SLOT_COUNT; ++index) {
            QPushButton* slot = harness.button(QStringLiteral("Slot%1").arg(index));
            QVERIFY(slot != nullptr);
            // A property that was never set reads as an empty string, so one comparison covers
            // tagged and untagged slots.
            QCOMPARE(slot->property(skill_detail_view::GUIDE_MARK).toString() == skill_detail_view::GUIDE_TAG, tagged);
        }
    }

    void the_skill_panel_opens_the_detail_view()
    {
        SkillPanelFixture fixture;
        GameNoticeDialog dialog(fixture.harness.host());
        // Stands in for the screen that normally listens to the page: the panel only asks for
        // content to be shown, and this connection opens it.
        QObject::connect(fixture.page, &GameMenuPage::content_requested, &dialog,
                         [&dialog](const QString& title, QWidget* content, const QString& close_text) {
                             dialog.open_content(title, content, close_text, true);
                         });
        fixture.panel->_show_details("sword_strike");
        fixture.settle(4);
        auto* view = qobject_cast<skill_detail_view*>(dialog.custom_content());
        QVERIFY(view != nullptr);
        QCOMPARE(view->skill_id, QStringLiteral("sword_strike"));
        // The view has to work on the very loadout of the panel. With a copy, an equip made here
        // would not reach the panel.
        QCOMPARE(view->model.data(), &fixture.loadout);
        QVERIFY(view->findChild<QPushButton*>("Slot0") != nullptr);
    }

    void renders_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("portrait") << PageHarness::PORTRAIT << "bolt"
                                  << "skill_detail_portrait.png";
        QTest::newRow("landscape") << PageHarness::LANDSCAPE << "bolt"
                                   << "skill_detail_landscape.png";
        QTest::newRow("gongfa") << PageHarness::PORTRAIT << "gf_fire"
                                << "skill_detail_gongfa.png";
        QTest::newRow("requirements") << PageHarness::LANDSCAPE << "spark"
                                      << "skill_detail_requirements.png";
    }
    void renders()
    {
        QFETCH(QSize, size);
        QFETCH(QString, id);
        QFETCH(QString, name);
        DetailHarness harness(size);
        // Needed for the picture: in a local loadout the equip below would be done at once, and no
        // pending slot would be seen.
        harness.loadout.set_server_managed(true);
        // Fills slots 0 and 1, so that with the request for slot 3 one picture can hold occupied,
        // free and pending slots.
        harness.open(id, snapshot({{"bolt", 2}, {"gf_fire", 2}, {"spark", 1}}, {"spark", "bolt"}));
        harness.view()->equip_into("active", 3);
        harness.settle(4);
        const QStringList problems = harness.window.save_checked_png(name);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        // The card's place is mapped to the host to check that the dialog does not reach beyond
        // the window in either orientation.
        const QRect card(harness.view()->card()->mapTo(harness.window.host(), QPoint(0, 0)),
                         harness.view()->card()->size());
        QVERIFY(harness.window.host()->rect().contains(card));
    }
};

// Provides main() with the application object that widgets need. The moc output below belongs to
// the Q_OBJECT class above and has to come after it.
QTEST_MAIN(SkillDetailViewTest)
#include "skill_detail_view_test.moc"
