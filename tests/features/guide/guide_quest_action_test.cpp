/*
 * Checks which calls a quest step makes on its host, and in which order, without a screen or a
 * server. A recording host stands in for the play screen: it answers the questions about
 * orientation and guide point from plain fields and appends a word for each action. A test fills
 * those fields, calls guide_quest_action::run with an id, quests and items, and compares the list
 * of words. A finished quest that is open and unclaimed ends in a claim; otherwise the id decides.
 */
#include "features/guide/guide_quest_action.h"
#include "features/guide/guide_action_host.h"
#include "features/guide/guide_texts.h"

#include <QJsonArray>
#include <QStringList>
#include <QtTest>

namespace {

// Writes down every call, in order, as short words.
class recording_host : public guide_action_host {
public:
    bool wide = false;
    // A share of the view, where 0 to 1 is visible. The default lies outside, so a test that needs
    // the ring on screen has to say so.
    QPointF on_screen{-1, -1};
    // Empty means that the map has no guide point, and then there is nothing to walk to.
    std::optional<QPointF> point;
    QStringList calls;
    // The last intent and, below, the last card item are kept whole, since the list of calls holds
    // only their names.
    QJsonObject intent;
    QJsonObject card;

    bool landscape() const override { return wide; }
    void close_dialog() override { calls << "close"; }
    void send_intent(const QJsonObject& sent) override
    {
        intent = sent;
        calls << "intent";
    }
    void show_skill_status() override { calls << "skill_status"; }
    void open_mailbox() override { calls << "mailbox"; }
    void open_bag_on_weapon() override { calls << "bag"; }
    void open_weapon_card(const QJsonObject& item) override
    {
        card = item;
        calls << "card";
    }
    void open_skills() override { calls << "skills"; }
    void back_to_field() override { calls << "field"; }
    QPointF guide_screen_position() const override { return on_screen; }
    std::optional<QPointF> guide_point() const override { return point; }
    // The destination is dropped; the tests ask only whether a walk was started.
    void walk_to(QPointF) override { calls << "walk"; }
    void show_tip(const QString& tip) override { calls << "tip:" + tip; }
    void open_quest_dialog() override { calls << "quests"; }
};

// The target is fixed at 1, so a current of 1 means finished. The extra fields go in last and
// replace a field of the same name.
QJsonObject quest(const QString& id, int current = 0, const QJsonObject& more = {})
{
    QJsonObject record{{"id", id}, {"current", current}, {"target", 1}};
    for (auto it = more.begin(); it != more.end(); ++it) record.insert(it.key(), it.value());
    return record;
}

// WORN and SPARE are both weapons and differ in equipped, which separates the weapon to upgrade
// from one that could be put on. PACK is no weapon but counts as a way to get one, while HERB does
// not help the equip step.
const QJsonObject WORN{{"id", "w1"}, {"slot", "weapon"}, {"equipped", true}, {"name", "青锋剑"}};
const QJsonObject SPARE{{"id", "w2"}, {"slot", "weapon"}, {"equipped", false}};
const QJsonObject PACK{{"id", "novice_weapon"}, {"kind", "consumable"}};
const QJsonObject HERB{{"id", "herb"}, {"kind", "material"}};

}  // namespace

// The quest action: a claim for any finished quest, else what the step needs.
class GuideQuestActionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One row for each way the action can branch. The expected words are in call order, and each
    // row begins with the dialog being closed, so that nothing new opens beneath an old one.
    void each_step_opens_what_it_needs_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QJsonArray>("quests");
        QTest::addColumn<QJsonArray>("items");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QStringList>("calls");
        // The worn weapon stands last, behind a spare one, so taking the first item or the first
        // weapon would not find it.
        const QJsonArray bag{HERB, SPARE, WORN};
        QTest::newRow("finished, any id: the claim")
            << "hunt100" << QJsonArray{quest("hunt100", 1)} << bag << false << QStringList{"close", "intent"};
        // A lock rules out the claim even at 1 of 1, and the step falls back to the action of its
        // id.
        QTest::newRow("finished but locked: no claim")
            << "guide_auto" << QJsonArray{quest("guide_auto", 1, {{"locked", true}})} << bag << false
            << QStringList{"close", "field", QString("tip:") + guide_texts::AUTO_TIP};
        // With the claim ruled out and an id that has no action of its own, what remains is the
        // quest dialog.
        QTest::newRow("finished but claimed: no claim")
            << "mystery" << QJsonArray{quest("mystery", 1, {{"claimed", true}})} << bag << false
            << QStringList{"close", "quests"};
        QTest::newRow("welcome: the quest dialog")
            << "welcome" << QJsonArray{quest("welcome")} << bag << false << QStringList{"close", "quests"};
        // The quest list is empty here: the route follows from the id alone and needs no record.
        QTest::newRow("profession: the skill status route")
            << "guide_profession" << QJsonArray{} << bag << false << QStringList{"close", "skill_status"};
        QTest::newRow("equip with a weapon in the bag")
            << "guide_equip" << QJsonArray{quest("guide_equip")} << QJsonArray{HERB, SPARE} << false
            << QStringList{"close", "bag"};
        QTest::newRow("equip with only the starter pack") << "guide_equip" << QJsonArray{quest("guide_equip")}
                                                          << QJsonArray{PACK} << false << QStringList{"close", "bag"};
        QTest::newRow("equip with no weapon: the mailbox")
            << "guide_equip" << QJsonArray{quest("guide_equip")} << QJsonArray{HERB} << false
            << QStringList{"close", "mailbox", QString("tip:") + guide_texts::MAILBOX_TIP};
        // Unlike the equip step, crafting does not look for a weapon, so the same single herb
        // leads to the bag and not to the mailbox.
        QTest::newRow("craft with no weapon: still the bag")
            << "craft" << QJsonArray{quest("craft")} << QJsonArray{HERB} << false << QStringList{"close", "bag"};
        QTest::newRow("upgrade: the bag and the worn weapon's card")
            << "guide_upgrade" << QJsonArray{quest("guide_upgrade")} << bag << false
            << QStringList{"close", "bag", "card"};
        QTest::newRow("skill: the skills section")
            << "guide_skill" << QJsonArray{quest("guide_skill")} << bag << true << QStringList{"close", "skills"};
        QTest::newRow("hunt: back to the field only")
            << "hunt20" << QJsonArray{quest("hunt20")} << bag << false << QStringList{"close", "field"};
        // The test body puts the ring at the middle of the view, so no walk is recorded, and the
        // landscape flag selects the wording of the tip.
        QTest::newRow("move, ring on screen, landscape")
            << "guide_move" << QJsonArray{quest("guide_move")} << bag << true
            << QStringList{"close", "field", QString("tip:") + guide_texts::RING_TIP_LANDSCAPE};
    }
    void each_step_opens_what_it_needs()
    {
        QFETCH(QString, id);
        QFETCH(QJsonArray, quests);
        QFETCH(QJsonArray, items);
        QFETCH(bool, landscape);
        QFETCH(QStringList, calls);
        recording_host host;
        host.wide = landscape;
        // Set for all rows, though only the move step depends on it: with the ring in view the
        // step gives a tip and does not start a walk.
        host.on_screen = {0.5, 0.5};
        host.point = QPointF(300, 400);
        guide_quest_action::run(id, quests, items, host);
        QCOMPARE(host.calls, calls);
    }

    // The quest dialog's button for a step whose action is that same dialog: reopening it
    // would answer the press with nothing, so it says what to do.
    void from_the_quest_dialog_a_step_without_its_own_action_says_so_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("calls");
        const QString tip = QString("tip:") + guide_texts::OWN_STEP_TIP;
        QTest::newRow("an id the guide does not know") << "achievement_5" << QStringList{"close", tip};
        QTest::newRow("welcome not yet done") << "welcome" << QStringList{"close", tip};
        QTest::newRow("a step with its own action acts") << "hunt20" << QStringList{"close", "field"};
    }
    void from_the_quest_dialog_a_step_without_its_own_action_says_so()
    {
        QFETCH(QString, id);
        recording_host host;
        // Progress is 0 of 1, so no claim gets in the way. The origin is what turns the "quests"
        // of the table above into a tip: for "welcome" the word "quests" is replaced, while
        // "hunt20" acts as before.
        guide_quest_action::run(id, {quest(id)}, {}, host, guide_quest_action::Origin::QUEST_DIALOG);
        QTEST(host.calls, "calls");
    }

    void the_claim_names_the_quest()
    {
        recording_host host;
        guide_quest_action::run("guide_depart", {quest("guide_depart", 1)}, {}, host);
        // The whole object is compared, so an additional field would fail as much as a wrong id.
        QCOMPARE(host.intent, QJsonObject({{"kind", "quest"}, {"id", "guide_depart"}, {"quantity", 1}}));
    }

    void the_upgrade_card_shows_the_worn_weapon()
    {
        recording_host host;
        // The spare weapon comes first on purpose; choosing by slot alone would show w2.
        guide_quest_action::run("guide_upgrade", {quest("guide_upgrade")}, {SPARE, WORN}, host);
        QCOMPARE(host.card, WORN);
    }

    void the_ring_off_screen_is_walked_to_when_the_map_has_one()
    {
        recording_host host;
        // 1.3 is past the right edge of the view at 1. With a guide point on the map the step
        // starts a walk and says so.
        host.on_screen = {1.3, 0.5};
        host.point = QPointF(300, 400);
        guide_quest_action::run("guide_move", {quest("guide_move")}, {}, host);
        QCOMPARE(host.calls, QStringList({"close", "field", "walk", QString("tip:") + guide_texts::WALKING_TIP}));
        // Without a point there is no destination, so the step ends with the plain tip, in its
        // portrait wording because wide is false.
        recording_host without_point;
        without_point.on_screen = {-1, -1};
        guide_quest_action::run("guide_move", {quest("guide_move")}, {}, without_point);
        QCOMPARE(without_point.calls.last(), QString("tip:") + guide_texts::RING_TIP_PORTRAIT);
    }
};

QTEST_MAIN(GuideQuestActionTest)
#include "guide_quest_action_test.moc"
