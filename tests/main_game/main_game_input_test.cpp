/*
 * Plays the main game's input against a fixture world and a recording HUD, from button, key, stick
 * and HUD signals to the commands and steering that come out. Each test builds its own bench, and
 * those that need the world connect it before acting. Commands arrive at the fixture world some
 * time later, so tests wait for them, while steering is sampled as frames are stepped and
 * collected in bench.steered. An open dialog holds input back, and the tests use this to show the
 * same action both blocked and let through. Settings are stored in a directory shared by the whole
 * class, so tests that change them set them again at the end.
 */
#include "main_game/main_game_input.h"
#include "client/world_stream/game_world_stream.h"
#include "main_game/main_game_navigation.h"
#include "main_game/main_game_screen.h"
#include "support/fixture_world.h"
#include "support/play_input_bench.h"
#include "support/temporary_user_data.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "world/game_world_presenter.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

namespace {

// The active list is in slot order: sword_strike belongs to the first slot, and the second is left
// unconfigured for the tests of a bare slot.
QJsonObject strike_in_slot_one()
{
    const QJsonArray empty{"", "", "", "", ""};
    return {{"skills", QJsonObject{{"profession", "sword"},
                                   {"learned", QJsonObject{{"sword_strike", 1}}},
                                   {"active", QJsonArray{"sword_strike", "", "", "", ""}},
                                   {"passive", empty}}}};
}

bool near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

// Counts the stops among the steering values. The cast gives QCOMPARE the same type as the int
// literals it is compared with.
int zeros_in(const QList<QPointF>& directions)
{
    return static_cast<int>(std::count(directions.begin(), directions.end(), QPointF()));
}

}  // namespace

class MainGameInputTest : public QObject {
    Q_OBJECT

    // The settings store writes its file here, so no run sees another's choices.
    TemporaryUserData _user_data;

private Q_SLOTS:
    // What the slots and buttons send, as the fixture world receives it: social commands
    // that the stream numbers with the map instance and a growing sequence.
    void commands_reach_the_world_stream_as_json()
    {
        PlayInputBench bench(strike_in_slot_one());
        // Set before the cast is made, because the cast command carries the mode of the settings.
        bench.harness.settings.set_value("target_mode", "smart");
        QVERIFY(bench.connect_world());
        QList<QJsonObject> sent;
        QObject::connect(bench.harness.world, &FixtureWorld::command_received, [&sent](const QJsonObject& command) {
            // Other traffic on the stream is left out, so the count of five below means exactly
            // the five actions of this test.
            if (QStringList{"cast", "auto", "flight", "use_potion", "transfer"}.contains(command.value("type"))) {
                sent << command;
            }
        });
        main_game_screen* screen = bench.screen;
        emit screen->findChild<QPushButton*>("SkillOneButton")->pressed();
        screen->findChild<QPushButton*>("IdleButton")->click();
        emit bench.hud->potion_pressed("mp");
        screen->input()->toggle_flight(true);
        screen->navigation()->transfer("town");
        // The commands travel through the stream and are not there when the calls return.
        QVERIFY(bench.harness.run_until([&] { return sent.size() == 5; }));
        // Listed in the order of the actions above. Only the cast names a target mode, and the
        // transfer carries just its map.
        const QList<QJsonObject> expected{
            {{"type", "cast"},
             {"target_id", ""},
             {"enabled", false},
             {"ability", "sword_strike"},
             {"target_mode", "smart"}},
            {{"type", "auto"}, {"target_id", ""}, {"enabled", true}, {"ability", ""}},
            {{"type", "use_potion"}, {"target_id", ""}, {"enabled", false}, {"ability", "mp"}},
            {{"type", "flight"}, {"target_id", ""}, {"enabled", true}, {"ability", ""}},
            {{"type", "transfer"}, {"map_id", "town"}}};
        qint64 last_sequence = 0;
        for (int i = 0; i < expected.size(); ++i) {
            QJsonObject command = sent.at(i);
            // take() removes the two fields that differ from run to run, so that what remains can
            // be compared whole.
            QVERIFY(!command.take("instance").toString().isEmpty());
            const qint64 sequence = command.take("sequence").toInteger();
            // Numbers only have to grow; gaps are allowed, and the first must be above 0.
            QVERIFY(sequence > last_sequence);
            last_sequence = sequence;
            QCOMPARE(command, expected.at(i));
        }
    }

    // A drag released over the cancel area ends without a cast; a drag that picked nothing
    // casts at the default target in the mode of the settings.
    void a_cancelled_drag_aim_casts_nothing()
    {
        PlayInputBench bench(strike_in_slot_one());
        QVERIFY(bench.connect_world());
        QList<QJsonObject> casts;
        QObject::connect(bench.harness.world, &FixtureWorld::command_received, [&casts](const QJsonObject& command) {
            if (command.value("type") == "cast") {
                casts << command;
            }
        });
        main_game_input* input = bench.screen->input();
        // A different mode from the "smart" of the test above, so the cast below shows that the
        // setting was read.
        bench.harness.settings.set_value("target_mode", "nearest");
        emit bench.hud->skill_aim_started(0);
        emit bench.hud->skill_aim_changed(0, QPointF(0.5, 0), true);
        // This aim ends as cancelled, the last argument, and must leave no trace in casts.
        emit bench.hud->skill_aim_finished(0, false, true);
        input->skill_aim_started(0);
        input->skill_aim_finished(0, true, false);
        // The cast of the second aim is waited for first. The extra frames then give a wrong cast
        // from the first aim time to show up, so that a count of 1 means something.
        QVERIFY(bench.harness.run_until([&] { return !casts.isEmpty(); }));
        bench.step_frames(5);
        QCOMPARE(casts.size(), 1);
        QCOMPARE(casts.first().value("target_mode").toString(), QString("nearest"));
        QCOMPARE(casts.first().value("ability").toString(), QString("sword_strike"));
        bench.harness.settings.set_value("target_mode", "smart");
    }

    void an_empty_slot_says_so_and_the_gate_silences_it()
    {
        PlayInputBench bench;
        main_game_screen* screen = bench.screen;
        // The open notice closes the gate, so the press must not even produce the message about
        // the empty slot.
        screen->dialog()->open_notice("通知", "内容");
        emit screen->findChild<QPushButton*>("SkillTwoButton")->pressed();
        QVERIFY(!bench.harness.entry.toasts().contains("技能槽2尚未配置，请在角色技能页配置主动技能"));
        screen->dialog()->close_notice();
        // The same press with the gate open does produce it, which shows that the silence above
        // came from the notice.
        emit screen->findChild<QPushButton*>("SkillTwoButton")->pressed();
        QVERIFY(bench.harness.entry.toasts().contains("技能槽2尚未配置，请在角色技能页配置主动技能"));
    }

    void slots_show_their_skills()
    {
        PlayInputBench bench(strike_in_slot_one());
        auto* two = bench.screen->findChild<QPushButton*>("SkillTwoButton");
        // The cooldown display of every combat HUD refresh dresses the slot: "+" when it is empty.
        QCOMPARE(two->text(), QString("+"));
        QCOMPARE(two->toolTip(), QString("技能2"));
        // HUD slots count from 0, so index 1 is the slot of SkillTwoButton.
        QCOMPARE(bench.hud->captions.value(1), QString("技能2"));
        QCOMPARE(bench.hud->profession, QString("sword"));
        // A slot without a skill offers no drag aim, whatever the setting says.
        QVERIFY(!bench.hud->skill_aims.value(1));
        bench.harness.settings.set_value("drag_aim", true);
        // Each change of the setting reaches the HUD at once, with no frame stepped in between.
        QVERIFY(bench.hud->dodge_aim);
        bench.harness.settings.set_value("drag_aim", false);
        QVERIFY(!bench.hud->dodge_aim);
        bench.harness.settings.set_value("drag_aim", true);
    }

    void space_dodges_and_reports_the_cooldown()
    {
        PlayInputBench bench;
        QVERIFY(bench.connect_world());
        // At tick 100 a dodge that is ready at tick 124 has 24 ticks to go, which is the 1.2
        // seconds of the message.
        bench.apply_snapshot(100, {{"skill_runtime", QJsonObject{{"cooldowns", QJsonObject{{"dodge", 124}}}}}});
        auto* chat = bench.screen->findChild<QLineEdit*>("ChatInput");
        // While the chat field has the focus, Space is a typed character and must not dodge.
        chat->setFocus();
        QTest::keyClick(chat, Qt::Key_Space);
        QCOMPARE(chat->text(), QString(" "));
        QVERIFY(!bench.harness.entry.toasts().contains("闪避冷却中，1.2 秒后可用"));
        bench.screen->setFocus();
        QTest::keyClick(bench.screen, Qt::Key_Space);
        QVERIFY(bench.harness.entry.toasts().contains("闪避冷却中，1.2 秒后可用"));
    }

    void the_cancel_chain_unwinds_one_thing_at_a_time()
    {
        PlayInputBench bench;
        QVERIFY(bench.connect_world());
        main_game_screen* screen = bench.screen;
        QSignalSpy settings(screen->input(), &main_game_input::settings_requested);
        screen->dialog()->open_notice("通知", "内容");
        // With a notice open the chain does nothing and says so by returning false.
        QVERIFY(!screen->input()->cancel());
        screen->dialog()->close_notice();
        screen->navigation()->show_map();
        QVERIFY(screen->navigation()->atlas());
        // Escape closes the map and stops there; the settings count of 0 shows that one press
        // takes one step.
        QTest::keyClick(screen, Qt::Key_Escape);
        QVERIFY(!screen->navigation()->atlas());
        QCOMPARE(settings.count(), 0);
        screen->input()->enter_fullscreen();
        QVERIFY(screen->landscape());
        // Set on the recording HUD directly, as a drawer opened by the player would be.
        bench.hud->drawer_open = true;
        QTest::keyClick(screen, Qt::Key_Escape);
        QVERIFY(!bench.hud->drawer_open);
        QVERIFY(screen->landscape());
        QTest::keyClick(screen, Qt::Key_Escape);
        QVERIFY(!screen->landscape());
        QCOMPARE(settings.count(), 0);
        // Nothing is left to close, so this press asks for the settings, exactly once.
        QTest::keyClick(screen, Qt::Key_Escape);
        QCOMPARE(settings.count(), 1);
    }

    // The stick and the keys steer in landscape mode: one zero when input stops, nothing
    // while it stays stopped, the logical diagonal for W and D.
    void landscape_steering_sends_one_zero_on_stop()
    {
        PlayInputBench bench;
        QVERIFY(bench.connect_world());
        main_game_screen* screen = bench.screen;
        // In portrait mode a held key steers nothing. It is released before landscape mode starts,
        // so it cannot carry over.
        QTest::keyPress(screen, Qt::Key_W);
        bench.step_frames(3);
        QVERIFY(bench.steered.isEmpty());
        QTest::keyRelease(screen, Qt::Key_W);
        screen->input()->enter_fullscreen();
        QVERIFY(screen->landscape());
        // Idle frames send nothing at all, not even a first zero.
        bench.step_frames(5);
        QVERIFY(bench.steered.isEmpty());
        QTest::keyPress(screen, Qt::Key_W);
        QTest::keyPress(screen, Qt::Key_D);
        bench.step_frames(4);
        const double length = std::hypot(1.0, 1.0 / 0.65);
        QVERIFY(!bench.steered.isEmpty());
        // Up and right on the screen is (1, -1); with the vertical part divided by 0.65 and the
        // length brought to 1 this is about (0.545, -0.838).
        QVERIFY(near(bench.steered.last(), QPointF(1.0 / length, -(1.0 / 0.65) / length)));
        QTest::keyRelease(screen, Qt::Key_W);
        QTest::keyRelease(screen, Qt::Key_D);
        bench.step_frames(10);
        // Ten idle frames give a single zero: the stop is sent once and not repeated.
        QCOMPARE(zeros_in(bench.steered), 1);
        QCOMPARE(bench.steered.last(), QPointF());
        bench.hud->stick = QPointF(0.5, 0);
        bench.step_frames(2);
        // A half-pushed stick keeps its length of 0.5, unlike the keys, which steer at full
        // length.
        QVERIFY(near(bench.steered.last(), QPointF(0.5, 0)));
        bench.hud->stick = QPointF();
        bench.step_frames(3);
        // The count covers the whole test, so 2 is the stop of the keys plus the stop of the
        // stick.
        QCOMPARE(zeros_in(bench.steered), 2);
    }

    void losing_focus_stops_and_blocks_the_stick()
    {
        PlayInputBench bench;
        QVERIFY(bench.connect_world());
        main_game_screen* screen = bench.screen;
        screen->input()->enter_fullscreen();
        bench.hud->stick = QPointF(0, 1);
        bench.step_frames(2);
        QVERIFY(screen->input()->steering());
        // Compared as a difference, since entering landscape mode may already have reset the
        // stick.
        const int resets = bench.hud->joystick_resets;
        screen->input()->set_window_focused(false);
        // The zero is sent within the call itself, before another frame is stepped, so the
        // character does not walk on.
        QCOMPARE(zeros_in(bench.steered), 1);
        QCOMPARE(bench.hud->joystick_resets, resets + 1);
        // The stick is pushed again after the reset, so the lack of steering comes from the block
        // and not from a centred stick.
        bench.hud->stick = QPointF(0, 1);
        bench.step_frames(3);
        QVERIFY(bench.hud->blocked);
        QCOMPARE(zeros_in(bench.steered), 1);
        QCOMPARE(bench.steered.last(), QPointF());
        screen->input()->set_window_focused(true);
        // Once the focus is back, a new push steers again and the HUD is no longer blocked.
        bench.hud->stick = QPointF(0, 1);
        bench.step_frames(2);
        QVERIFY(!bench.hud->blocked);
        QVERIFY(screen->input()->steering());
    }

    void landscape_mode_puts_back_exactly_what_was_visible()
    {
        PlayInputBench bench;
        main_game_screen* screen = bench.screen;
        QWidget* layout = screen->findChild<QWidget*>("Layout");
        QHash<QWidget*, bool> before;
        QWidget* hidden = nullptr;
        for (QWidget* child : layout->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // One child is hidden beforehand, so a return that simply showed everything would be
            // caught.
            if (!hidden && child->objectName() != "BattleAspect") {
                hidden = child;
                child->hide();
            }
            // isHidden() tells whether the widget itself was hidden, while isVisible() would also
            // depend on its parents being shown.
            before.insert(child, !child->isHidden());
        }
        screen->dialog()->open_notice("通知", "内容");
        screen->input()->enter_fullscreen();
        // An open notice refuses the switch to landscape mode; the same call works once it is
        // closed.
        QVERIFY(!screen->landscape());
        screen->dialog()->close_notice();
        screen->input()->enter_fullscreen();
        QVERIFY(screen->landscape());
        QVERIFY(!bench.hud->isHidden());
        QVERIFY(screen->findChild<QWidget*>("Overlay")->isHidden());
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            // Of the direct children of Layout only BattleAspect stays, since it holds the battle
            // picture that landscape mode is for.
            QCOMPARE(it.key()->isHidden(), it.key()->objectName() != "BattleAspect");
        }
        screen->input()->leave_fullscreen();
        QVERIFY(!screen->landscape());
        QVERIFY(bench.hud->isHidden());
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            // Each child returns to its own earlier state, not to a common one.
            QCOMPARE(!it.key()->isHidden(), it.value());
        }
        QVERIFY(hidden->isHidden());
    }
};

QTEST_MAIN(MainGameInputTest)
#include "main_game_input_test.moc"
