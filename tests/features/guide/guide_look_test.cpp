/*
 * Feeds made-up quest and screen states to guide_look::decide and compares where it points, what
 * it says and whether it locks. Small builders make a quest, the surrounding facts and a
 * name-to-rect map of controls; with, plus and minus vary copies of them, and rows() pairs each
 * variation with its expected result. Two tests walk those same rows, one for geometry, caption
 * key and lock, the other for exact wording. The controls reach decide as a lookup function that
 * answers nullopt for an absent name, so no widget is built. The helpers return fresh values, so
 * no case can disturb another.
 */
#include "features/guide/guide_look.h"
#include "features/guide/guide_texts.h"

#include <QHash>
#include <QSet>
#include <QtTest>

namespace {

using T = guide_texts;
using L = guide_look;

// The defaults 0 of 1 make an open quest; passing current = 1 makes it 1 of 1, which is how the
// "ready" rows are built. The id doubles as the name, and the rows choose the guide's step through
// that id.
QJsonObject quest(const QString& id, int current = 0, int target = 1)
{
    return {{"id", id}, {"name", id}, {"action", "前往"}, {"current", current}, {"target", target}};
}

// The controls of a portrait play screen on the world page, in the spotlight's space.
QHash<QString, QRect> portrait_controls()
{
    // BATTLE_INPUT starts at y = 100 and is 405 high. The rows that turn a fraction of the field
    // into pixels depend on both numbers, so changing this rect moves their expected holes too.
    return {{L::QUEST_BUTTON, {40, 900, 120, 48}},
            {L::WORLD_TAB, {0, 1200, 144, 80}},
            {L::IDLE_BUTTON, {600, 500, 96, 48}},
            {L::BATTLE_INPUT, {0, 100, 720, 405}},
            {L::skill_button(2, false), {300, 560, 90, 90}}};
}

// Holds neither QUEST_BUTTON nor WORLD_TAB, so the landscape rows must find their way through the
// tracker, the idle button or the sheet's close button.
QHash<QString, QRect> landscape_controls()
{
    // The sheet's two rects are in the map even for rows that leave sheet_shown alone, and those
    // rows expect other holes. A control being found is therefore not enough to make it the
    // target; the facts decide.
    return {{L::TRACKED_QUEST, {20, 200, 260, 60}},
            {L::JOYSTICK, {40, 500, 300, 300}},
            {L::LANDSCAPE_IDLE, {1400, 700, 90, 90}},
            {L::BATTLE_INPUT, {0, 0, 1600, 900}},
            {L::SHEET_CLOSE, {560, 20, 80, 48}},
            {L::SHEET_PANEL, {0, 0, 660, 900}},
            {L::skill_button(0, true), {1300, 600, 90, 90}}};
}

// Sets the two flags whose absence hides the spotlight in the first rows of the table. Whatever is
// not set here keeps the default of guide_facts, so a row has to state only its own difference.
guide_facts on_field(const QJsonObject& current)
{
    guide_facts facts;
    facts.tutorial_protected = true;
    facts.connected = true;
    facts.quest = current;
    return facts;
}

// One case of the table. The rows are filled by position, so the order of the fields must not
// change without reordering every row.
struct row {
    // Becomes the message of a failed check, the one hint at which row broke.
    const char* name;
    guide_facts facts;
    QHash<QString, QRect> controls;
    bool shown;
    QRect rect;
    // The key is compared here rather than the text, so rewording a caption does not break the
    // table.
    QString caption_key;
    // False in the two rows that point at the ring itself, true in the other rows that show
    // something.
    bool highlight;
    // A second hole beside the main one: the stick in the landscape ring row, the world tab in the
    // skill panel row. An empty rect means that none is expected.
    QRect secondary;
    // Not the same as shown: the landscape ring row is shown with its stick as second hole and
    // still does not lock. Nor does a second hole rule the lock out, as the skill panel row has
    // both.
    bool locked;
};

// Takes the facts by value and changes that copy, so calls can be nested. In with(with(a, ring),
// wide) the ring is applied first and wide second, and a stays as it was.
guide_facts with(guide_facts facts, const std::function<void(guide_facts&)>& change)
{
    change(facts);
    return facts;
}

// An entry in more replaces one of the same name in the copy, so a row can also move a control and
// not just add one.
QHash<QString, QRect> plus(QHash<QString, QRect> controls, const QHash<QString, QRect>& more)
{
    controls.insert(more);
    return controls;
}

// Removing a name that is not there changes nothing and raises no error, so a mistyped name would
// leave the row testing the full map.
QHash<QString, QRect> minus(QHash<QString, QRect> controls, const QString& name)
{
    controls.remove(name);
    return controls;
}

// Builds the table anew on each call, so both tests that use it get their own copy.
std::vector<row> rows()
{
    const QHash<QString, QRect> portrait = portrait_controls();
    const QHash<QString, QRect> landscape = landscape_controls();
    const QRect panel(60, 300, 600, 640);
    const QRect equip(100, 800, 200, 64);
    const auto dialog = [](guide_facts& f) { f.dialog_shown = true; };
    const auto wide = [](guide_facts& f) { f.landscape = true; };
    // A fraction of the battle field, not pixels. In portrait the centre is 0.5 * 720 = 360 and
    // 100 + 0.4 * 405 = 262, so the 40x26 hole starts at 340,249. In landscape the centre is
    // 800,360 and the hole starts at 780,347.
    const auto ring = [](guide_facts& f) { f.guide_point = {0.5, 0.4}; };
    // Several rows offer more than one candidate and so fix the precedence: the equip tag beats
    // open_weapon, a tagged button beats the dialog panel, and DIALOG_FOCUS beats DIALOG_PANEL. In
    // the hidden rows the rect, caption key, highlight and second hole are fillers that are not
    // compared.
    std::vector<row> table{
        {"not protected",
         with(on_field(quest("guide_move")), [](guide_facts& f) { f.tutorial_protected = false; }),
         portrait,
         false,
         {},
         {},
         true,
         {},
         false},
        {"paused",
         with(on_field(quest("guide_move")), [](guide_facts& f) { f.paused = true; }),
         portrait,
         false,
         {},
         {},
         true,
         {},
         false},
        {"stream not connected",
         with(on_field(quest("guide_move")), [](guide_facts& f) { f.connected = false; }),
         portrait,
         false,
         {},
         {},
         true,
         {},
         false},
        {"own health 0",
         with(on_field(quest("guide_move")), [](guide_facts& f) { f.alive = false; }),
         portrait,
         false,
         {},
         {},
         true,
         {},
         false},
        {"ring on screen, portrait",
         with(on_field(quest("guide_move")), ring),
         portrait,
         true,
         {340, 249, 40, 26},
         T::MOVE_PORTRAIT,
         false,
         {},
         true},
        {"ring on screen, landscape: the stick is a second hole",
         with(with(on_field(quest("guide_move")), ring), wide),
         landscape,
         true,
         {780, 347, 40, 26},
         T::MOVE_LANDSCAPE,
         false,
         {40, 500, 300, 300},
         false},
        {"ring off screen, landscape: the tracker and the lock",
         with(with(on_field(quest("guide_move")), wide),
              [](guide_facts& f) {
                  // Past 1 the point lies to the right of the field, so there is no place for a
                  // hole and the tracker is expected instead.
                  f.guide_point = {1.4, 0.5};
              }),
         landscape,
         true,
         {20, 200, 260, 60},
         T::FOLLOW,
         true,
         {},
         true},
        {"ring while a page is shown: the quest button is hidden, the world tab",
         with(with(on_field(quest("guide_move")), ring), [](guide_facts& f) { f.page = "inventory"; }),
         minus(portrait, L::QUEST_BUTTON),
         true,
         {0, 1200, 144, 80},
         T::RETURN,
         true,
         {},
         true},
        {"ready, portrait: the quest button",
         on_field(quest("guide_move", 1)),
         portrait,
         true,
         {40, 900, 120, 48},
         T::CLAIM,
         true,
         {},
         true},
        {"ready, quest button hidden: the world tab",
         on_field(quest("guide_move", 1)),
         minus(portrait, L::QUEST_BUTTON),
         true,
         {0, 1200, 144, 80},
         T::RETURN_READY,
         true,
         {},
         true},
        {"ready, landscape without tracker: hidden",
         with(on_field(quest("guide_auto", 1)), wide),
         minus(landscape, L::TRACKED_QUEST),
         false,
         {},
         {},
         true,
         {},
         false},
        {"equip: the weapon slot",
         on_field(quest("guide_equip")),
         plus(portrait, {{L::tag("weapon"), {20, 300, 100, 100}}}),
         true,
         {20, 300, 100, 100},
         T::WEAPON,
         true,
         {},
         true},
        {"equip: no weapon on screen falls back to the quest button",
         on_field(quest("guide_equip")),
         portrait,
         true,
         {40, 900, 120, 48},
         T::FOLLOW,
         true,
         {},
         true},
        {"equip, weapon card open: 装备",
         with(on_field(quest("guide_equip")), dialog),
         plus(portrait, {{L::tag("equip"), equip}, {L::tag("open_weapon"), {1, 1, 5, 5}}, {L::DIALOG_PANEL, panel}}),
         true,
         equip,
         T::EQUIP,
         true,
         {},
         true},
        {"equip, starter pack card open: 打开",
         with(on_field(quest("guide_equip")), dialog),
         plus(portrait, {{L::tag("open_weapon"), equip}, {L::DIALOG_PANEL, panel}}),
         true,
         equip,
         T::OPEN_WEAPON,
         true,
         {},
         true},
        {"equip, another card open: the panel",
         with(on_field(quest("guide_equip")), dialog),
         plus(portrait, {{L::DIALOG_PANEL, panel}}),
         true,
         panel,
         T::PANEL_FINISH,
         true,
         {},
         true},
        {"ready with a dialog: close the panel",
         with(on_field(quest("guide_equip", 1)), dialog),
         plus(portrait, {{L::DIALOG_PANEL, panel}}),
         true,
         panel,
         T::PANEL_READY,
         true,
         {},
         true},
        {"profession chooser",
         with(on_field(quest("guide_profession")), dialog),
         plus(portrait, {{L::DIALOG_PANEL, panel}}),
         true,
         panel,
         T::PROFESSION_PANEL,
         true,
         {},
         true},
        {"profession chooser's second dialog",
         with(on_field(quest("guide_profession")), dialog),
         plus(portrait, {{L::DIALOG_PANEL, panel}, {L::DIALOG_FOCUS, {100, 500, 520, 300}}}),
         true,
         {100, 500, 520, 300},
         T::PROFESSION_RETURN,
         true,
         {},
         true},
        {"upgrade in a dialog",
         with(on_field(quest("guide_upgrade")), dialog),
         plus(portrait, {{L::DIALOG_PANEL, panel}, {L::tag("upgrade"), equip}}),
         true,
         equip,
         T::UPGRADE,
         true,
         {},
         true},
        {"skill detail: the slot row",
         with(on_field(quest("guide_skill")), dialog),
         plus(portrait, {{L::DIALOG_PANEL, panel}, {L::SKILL_SLOT_ROW, {80, 700, 560, 90}}}),
         true,
         {80, 700, 560, 90},
         T::SKILL_SLOT,
         true,
         {},
         true},
        {"skill panel visible: outline and the way back",
         with(on_field(quest("guide_skill")), [](guide_facts& f) { f.page = "character"; }),
         plus(portrait, {{L::tag("skill_configuration"), {0, 200, 720, 600}}}),
         true,
         {0, 200, 720, 600},
         T::SKILL_PANEL,
         true,
         {0, 1200, 144, 80},
         true},
        {"skill equipped, page shown: back to the field",
         with(on_field(quest("guide_skill")),
              [](guide_facts& f) {
                  // The portrait map still contains the quest button and the slot's button, yet
                  // the world tab is expected: with a page open, the way back to the field comes
                  // first.
                  f.page = "character";
                  f.enemy_slot = 2;
              }),
         portrait,
         true,
         {0, 1200, 144, 80},
         T::SKILL_RETURN,
         true,
         {},
         true},
        {"skill equipped, landscape sheet shown: its close button",
         with(with(on_field(quest("guide_skill")), wide),
              [](guide_facts& f) {
                  // The landscape counterpart of an open page. This flag is what makes SHEET_CLOSE
                  // the target.
                  f.sheet_shown = true;
                  // Slot 0 must count as an equipped skill. A check that took 0 for "none" would
                  // fail this row.
                  f.enemy_slot = 0;
              }),
         landscape,
         true,
         {560, 20, 80, 48},
         T::SKILL_RETURN,
         true,
         {},
         true},
        {"skill equipped, no target, a monster in view",
         with(on_field(quest("guide_skill")),
              [](guide_facts& f) {
                  // The button of slot 2 is on the screen, but the row names no living target, so
                  // the monster has to be pointed at before the cast.
                  f.enemy_slot = 2;
                  // Also in fractions of the field: x = 0.5 * 720 = 360, y = 100 + 0.2 * 405 =
                  // 181, width 0.1 * 720 = 72, height 0.2 * 405 = 81. The next row leaves it out
                  // and expects a region in the middle of the field instead.
                  f.monster_region = {0.5, 0.2, 0.1, 0.2};
              }),
         portrait,
         true,
         {360, 181, 72, 81},
         T::MONSTER,
         true,
         {},
         true},
        {"skill equipped, no target, no monster: the middle of the field",
         with(on_field(quest("guide_skill")), [](guide_facts& f) { f.enemy_slot = 2; }),
         portrait,
         true,
         {130, 173, 432, 219},
         T::APPROACH,
         true,
         {},
         true},
        {"skill equipped, a living target: the slot's button",
         with(on_field(quest("guide_skill")),
              [](guide_facts& f) {
                  // Has to match the slot in portrait_controls(), which offers a button for slot 2
                  // and no other.
                  f.enemy_slot = 2;
                  f.living_target = true;
              }),
         portrait,
         true,
         {300, 560, 90, 90},
         T::CAST,
         true,
         {},
         true},
        {"skill not equipped, character page: the page host",
         with(on_field(quest("guide_skill")), [](guide_facts& f) { f.page = "character"; }),
         plus(portrait, {{L::PAGE_HOST, {0, 80, 720, 1120}}}),
         true,
         {0, 80, 720, 1120},
         T::SKILL_LEARN,
         true,
         {},
         true},
        {"auto battle off: the idle button",
         on_field(quest("guide_auto")),
         portrait,
         true,
         {600, 500, 96, 48},
         T::AUTO,
         true,
         {},
         true},
        {"auto battle off, landscape: the HUD's idle button",
         with(on_field(quest("guide_depart")), wide),
         landscape,
         true,
         {1400, 700, 90, 90},
         T::AUTO,
         true,
         {},
         true},
        {"auto battle on: the quest button",
         with(on_field(quest("guide_depart")), [](guide_facts& f) { f.auto_battle = true; }),
         portrait,
         true,
         {40, 900, 120, 48},
         T::FOLLOW,
         true,
         {},
         true},
        {"a hunt, open: no spotlight holds the field",
         on_field(quest("hunt20")),
         portrait,
         false,
         {},
         {},
         true,
         {},
         false},
        {"a quest the guide does not know, open: no spotlight",
         on_field(quest("kill_wolves")),
         portrait,
         false,
         {},
         {},
         true,
         {},
         false},
        {"a hunt, done: the claim on the quest button",
         on_field(quest("hunt20", 1)),
         portrait,
         true,
         {40, 900, 120, 48},
         T::CLAIM,
         true,
         {},
         true},
    };
    return table;
}

}  // namespace

// The guide's look as a table: quest list and screen state in, hole, caption and lock out.
class GuideLookTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A failed check leaves the whole function, so rows after the first broken one are not
    // reported until that one passes.
    void the_look_follows_its_table()
    {
        for (const row& case_row : rows()) {
            const QHash<QString, QRect> controls = case_row.controls;
            // Asks contains() first because value() gives an empty QRect for a missing name, which
            // decide could not tell from a control that exists but has no size.
            const guide_pointing pointing = guide_look::decide(case_row.facts, [&controls](const QString& name) {
                return controls.contains(name) ? std::optional<QRect>(controls.value(name)) : std::nullopt;
            });
            const QByteArray label = case_row.name;
            QVERIFY2(pointing.shown == case_row.shown, label);
            // Checked before the early continue, so hidden rows must also prove that they do not
            // lock. The lock depends on the quest's id as well as on the pointing.
            QVERIFY2(guide_look::locks(pointing, json_id(case_row.facts)) == case_row.locked, label);
            // When nothing is shown the remaining fields carry no promise, so they are left
            // unchecked.
            if (!case_row.shown) continue;
            QVERIFY2(pointing.rect == case_row.rect, label + " " + QByteArray::number(pointing.rect.x()) + "," +
                                                         QByteArray::number(pointing.rect.y()) + " " +
                                                         QByteArray::number(pointing.rect.width()) + "x" +
                                                         QByteArray::number(pointing.rect.height()));
            QVERIFY2(pointing.caption_key == case_row.caption_key, label + " " + pointing.caption_key.toUtf8());
            QVERIFY2(pointing.highlight == case_row.highlight, label);
            QVERIFY2(pointing.secondary == case_row.secondary, label);
            // Catches a key that has no text behind it, which comparing keys alone would miss.
            QVERIFY2(!pointing.caption.isEmpty(), label);
        }
    }

    // The captions the play screen's contract quotes word for word.
    void the_quoted_captions_read_as_quoted()
    {
        const QHash<QString, QString> quoted{{guide_texts::WEAPON, "点击武器查看详情，再点击装备"},
                                             {guide_texts::EQUIP, "点击装备，穿上这件武器"},
                                             {guide_texts::OPEN_WEAPON, "打开启程武器包，获得绑定武器"},
                                             {guide_texts::UPGRADE, "点击强化：50银两 + 5灵砂"},
                                             {guide_texts::MONSTER, "先点击这只怪物，靠近攻击目标"}};
        // Collects the quoted keys that some row really produced. Without it, a caption whose row
        // was dropped from the table would go untested and the test would still pass.
        QSet<QString> seen;
        for (const row& case_row : rows()) {
            // Filters on the expected key, so decide runs for just the rows that concern a quoted
            // caption.
            if (!quoted.contains(case_row.caption_key)) continue;
            const QHash<QString, QRect> controls = case_row.controls;
            const guide_pointing pointing = guide_look::decide(case_row.facts, [&controls](const QString& name) {
                return controls.contains(name) ? std::optional<QRect>(controls.value(name)) : std::nullopt;
            });
            QCOMPARE(pointing.caption, quoted.value(case_row.caption_key));
            seen.insert(case_row.caption_key);
        }
        // A set counts a key once however many rows use it, so equal sizes mean that each of the
        // five quotes was compared at least once.
        QCOMPARE(seen.size(), quoted.size());
    }

    // Looks at the caption without asking for shown. The table expects an open quest with an
    // unknown id to stay hidden, so this text is filled in even when no spotlight appears.
    void the_fallback_caption_names_the_quests_action()
    {
        const QHash<QString, QRect> controls = portrait_controls();
        const auto find = [&controls](const QString& name) {
            return controls.contains(name) ? std::optional<QRect>(controls.value(name)) : std::nullopt;
        };
        QJsonObject craft = quest("craft");
        craft["action"] = "锻造一件兵器";
        QCOMPARE(guide_look::decide(on_field(craft), find).caption, QString("点击任务：锻造一件兵器"));
        // With no action in the quest, the part after the prefix falls back to KEEP_CULTIVATING,
        // so the caption never ends at the bare prefix.
        craft.remove("action");
        QCOMPARE(guide_look::decide(on_field(craft), find).caption,
                 QString(guide_texts::FOLLOW_PREFIX) + guide_texts::KEEP_CULTIVATING);
    }

    // An empty quest counts as 0 of 1 and is not ready, {"current": 1} counts as 1 of 1 and is,
    // and 2 of 3 is not. Were a missing target read as 0, the empty quest would already pass as
    // done.
    void readiness_counts_missing_values_as_zero_of_one()
    {
        QVERIFY(!guide_look::ready({}));
        QVERIFY(guide_look::ready({{"current", 1}}));
        QVERIFY(!guide_look::ready({{"current", 2}, {"target", 3}}));
    }

private:
    // A quest without an id yields an empty string, because value() and toString() do not fail on
    // a missing key.
    static QString json_id(const guide_facts& facts) { return facts.quest.value("id").toString(); }
};

// Supplies main() and runs the private slots as tests. The .moc include that follows is needed
// because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(GuideLookTest)
#include "guide_look_test.moc"
