/*
 * Checks how skill cooldowns reach the player, in two layers. The rule is called directly with a
 * skill, a table of ready ticks, the current tick and the mana, and yields the wait, the dimming
 * and the name. The other test runs a whole screen: a snapshot brings the tick and the table,
 * refresh_skill_cooldowns then dresses the buttons, and the results are read back from the
 * portrait buttons and the bench's HUD. The snapshot has to come before the refresh, which works
 * from what it brought.
 */
#include "main_game/main_game_scene_cooldowns.h"
#include "client/world_stream/world_entity.h"
#include "client/world_stream/world_packet_codec.h"
#include "core/json_helpers.h"
#include "main_game/main_game_dialogs.h"
#include "main_game/main_game_screen.h"
#include "support/play_input_bench.h"
#include "support/temporary_user_data.h"
#include "ui/kit/drawing_transform.h"
#include "ui/kit/game_icon_library.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

using cooldowns = main_game_scene_cooldowns;

// Wraps the record as the single entry of a snapshot and runs it through the real decoder, so its
// fields are filled as from a world message. A refused message or dropped record gives a default
// entity, not a failure, so a mistake in the record shows only in later checks.
WorldEntity entity(const QJsonObject& record)
{
    const std::optional<WorldFrame> frame =
        world_packet_codec::decode(json::compact(QJsonObject{{"type", "snapshot"}, {"enter", QJsonArray{record}}}),
                                   true, world_packet_codec::PROTOCOL_PLAIN);
    return frame && frame->enter.size() == 1 ? frame->enter.front() : WorldEntity();
}

// A button without a transform counts as neutral, so one never tinted and one tinted back compare
// equal.
QVector4D tint_of(const QWidget* button)
{
    const drawing_transform* effect = drawing_transform::of(button);
    return effect ? effect->tint() : drawing_transform::NEUTRAL;
}

// Keeps two cases apart: "(none)" means there is no timer label, an empty string means the label
// is there but blank. A slot that is ready again is expected to give the second.
QString timer_of(const QWidget* button)
{
    auto* timer = button->findChild<QLabel*>(GameIconLibrary::TIMER_NAME);
    return timer ? timer->text() : QString("(none)");
}

}  // namespace

class MainGameSceneCooldownsTest : public QObject {
    Q_OBJECT

    TemporaryUserData _user_data;

private Q_SLOTS:
    // 御剑术 costs 6 mana; ticks are 0.05 s.
    void a_slot_dims_while_it_waits_or_mana_is_short_data()
    {
        QTest::addColumn<QString>("skill");
        QTest::addColumn<QJsonObject>("ready");
        QTest::addColumn<double>("mana");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<bool>("dimmed");
        QTest::addColumn<QString>("name");
        // Ready at tick 140 and asked at tick 100, the skill has 40 ticks left, which is 2.0 s.
        const QJsonObject cooling{{"sword_strike", 140}};
        QTest::newRow("ready with mana") << "sword_strike" << QJsonObject() << 50.0 << 0.0 << false << "御剑术";
        QTest::newRow("cooling") << "sword_strike" << cooling << 50.0 << 2.0 << true << "御剑术";
        // Nothing is cooling, but 5 mana is below the cost of 6. The slot dims with 0.0 s left, so
        // dimming can't be worked out from the wait alone.
        QTest::newRow("ready, mana short") << "sword_strike" << QJsonObject() << 5.0 << 0.0 << true << "御剑术";
        QTest::newRow("mana just enough") << "sword_strike" << QJsonObject() << 6.0 << 0.0 << false << "御剑术";
        // Tick 90 is already past at tick 100. The difference of -10 ticks must come out as 0.0 s,
        // not as -0.5 s.
        QTest::newRow("ready tick passed")
            << "sword_strike" << QJsonObject{{"sword_strike", 90}} << 50.0 << 0.0 << false << "御剑术";
        // An empty slot never waits or dims, even without mana. It is named by its place, counted
        // from one: index 1 gives 技能2.
        QTest::newRow("empty slot") << "" << cooling << 0.0 << 0.0 << false << "技能2";
    }
    void a_slot_dims_while_it_waits_or_mana_is_short()
    {
        QFETCH(QString, skill);
        QFETCH(QJsonObject, ready);
        QFETCH(double, mana);
        const cooldowns::Slot slot = cooldowns::slot_state(skill, 1, ready, 100, mana);
        QTEST(slot.seconds_left, "seconds");
        QTEST(slot.dimmed, "dimmed");
        QTEST(slot.name, "name");
    }

    // Both bars show the same: the portrait slot and the landscape HUD's slot, then the dodge
    // and the potions.
    void both_skill_bars_are_dressed()
    {
        const QJsonArray empty{"", "", "", "", ""};
        PlayInputBench bench({{"skills", QJsonObject{{"profession", "sword"},
                                                     {"learned", QJsonObject{{"sword_strike", 1}}},
                                                     {"active", QJsonArray{"sword_strike", "", "", "", ""}},
                                                     {"passive", empty}}}});
        QVERIFY(bench.connect_world());
        std::vector<std::unique_ptr<QPushButton>> hud_buttons;
        // hud_buttons owns the buttons and the HUD is only handed their addresses, so the vector
        // has to outlive each refresh.
        for (int index = 0; index < cooldowns::SLOT_COUNT; ++index) {
            hud_buttons.push_back(std::make_unique<QPushButton>());
            bench.hud->skill_buttons << hud_buttons.back().get();
        }
        bench.apply_snapshot(
            100, {{"skill_runtime", QJsonObject{{"cooldowns", QJsonObject{{"sword_strike", 140}, {"dodge", 160}}}}}});
        const WorldEntity own = entity({{"id", "self"}, {"kind", "player"}, {"mana_current", 50}});
        bench.screen->dialogs()->refresh_skill_cooldowns(own);
        auto* first = bench.screen->findChild<QPushButton*>("SkillOneButton");
        auto* second = bench.screen->findChild<QPushButton*>("SkillTwoButton");
        for (QPushButton* button : {first, static_cast<QPushButton*>(bench.hud->skill_buttons.at(0))}) {
            QCOMPARE(timer_of(button), QString("2.0"));
            // While the timer counts down the button's own text is blank; the glyph comes back
            // once the skill is ready.
            QCOMPARE(button->text(), QString());
            QCOMPARE(button->toolTip(), QString("御剑术"));
            QCOMPARE(tint_of(button), cooldowns::DIMMED);
        }
        for (QPushButton* button : {second, static_cast<QPushButton*>(bench.hud->skill_buttons.at(1))}) {
            QCOMPARE(button->text(), QString("+"));
            QCOMPARE(button->toolTip(), QString("技能2"));
            QCOMPARE(tint_of(button), drawing_transform::NEUTRAL);
        }
        // The first number is the wait: ready at 160, less the current tick 100, is 60 ticks or
        // 3.0 s.
        QCOMPARE(bench.hud->dodge_cooldown, (QPair<double, double>(3.0, 5.0)));
        QCOMPARE(bench.hud->potion_tick, qint64(100));
        // The potions get the tick and the table as they are, not converted to seconds, which is
        // why the dodge's 160 can be found here.
        QCOMPARE(bench.hud->potion_cooldowns.value("dodge").toInt(), 160);

        // Ready again: the slot is white once more.
        bench.apply_snapshot(200, {{"skill_runtime", QJsonObject{{"cooldowns", QJsonObject{{"sword_strike", 140}}}}}});
        bench.screen->dialogs()->refresh_skill_cooldowns(own);
        for (QPushButton* button : {first, static_cast<QPushButton*>(bench.hud->skill_buttons.at(0))}) {
            QCOMPARE(timer_of(button), QString());
            // Without art the filled slot shows its skill's glyph, never an empty slot's "+".
            QCOMPARE(button->text(), QString("御"));
        }
        QCOMPARE(tint_of(first), drawing_transform::NEUTRAL);
    }
};

QTEST_MAIN(MainGameSceneCooldownsTest)
#include "main_game_scene_cooldowns_test.moc"
