/*
 * Plays a landscape session on the real screen: fingers press, move and lift on the window, and
 * the commands that reach the fixture world are recorded and compared. `run_until` waits for
 * something that must happen, while `step_frames` lets a fixed number of frames pass to show that
 * nothing more comes. The stages of the long case share the screen and the recorded lists and
 * build on one another, so their order matters. A shorter case checks which HUD the standard parts
 * create.
 */
#include "client/world_stream/game_world_stream.h"
#include "hud/combat/combat_buff_strip.h"
#include "hud/exploration/exploration_hud_button.h"
#include "hud/exploration/exploration_skill_cluster.h"
#include "hud/exploration/game_exploration_controls.h"
#include "hud/exploration/skill_aim_button.h"
#include "hud/touch/game_virtual_joystick.h"
#include "main_game/hud/combat_hud_layer.h"
#include "main_game/hud/landscape_exploration_hud.h"
#include "main_game/main_game_input.h"
#include "main_game/main_game_screen.h"
#include "support/fixture_world.h"
#include "support/play_screen_harness.h"
#include "support/render_check.h"
#include "support/temporary_user_data.h"
#include "support/touch_driver.h"
#include "ui/screens/game_main_window.h"
#include "ui/touch/window_mapping.h"
#include "world/game_world_presenter.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The skill sits at index 0 of `active`, which is why the long case drags `skill_button(0)` and
// expects `sword_strike` in the cast.
QJsonObject strike_in_slot_one()
{
    const QJsonArray empty{"", "", "", "", ""};
    return {{"skills", QJsonObject{{"profession", "sword"},
                                   {"learned", QJsonObject{{"sword_strike", 1}}},
                                   {"active", QJsonArray{"sword_strike", "", "", "", ""}},
                                   {"passive", empty}}}};
}

// Where a point of a control lies on the window the fingers touch: the play screen is drawn
// inside a scaled holder.
QPoint on_window(const QWidget* control, QPointF local)
{
    // The point stays in floating point through the mapping and is rounded once at the end, so the
    // scaling does not magnify an earlier rounding error.
    return window_mapping::to_window(control).map(local).toPoint();
}

// Dividing by 2.0 keeps the half of an odd size: a width of 75 gives 37.5 and not 37.
QPoint centre_of(const QWidget* control)
{
    return on_window(control, QPointF(control->width() / 2.0, control->height() / 2.0));
}

// Frames with the posted events of each, for waits where nothing must happen.
void step_frames(PlayScreenHarness& harness, int count)
{
    for (int i = 0; i < count; ++i) {
        // The clock counts in milliseconds and the frames in seconds, but both move by the same
        // sixtieth of a second, so they stay in step. Ten turns make about 167 ms.
        harness.entry.clock.advance_ms(1000.0 / 60.0);
        harness.frames.step(1.0 / 60.0);
        QCoreApplication::processEvents();
    }
}

// A missing direction or axis reads as 0 from a QJsonObject, so such a command counts as a stop
// too.
bool is_zero(const QJsonObject& steer)
{
    const QJsonObject direction = steer.value("direction").toObject();
    return direction.value("x").toDouble() == 0.0 && direction.value("y").toDouble() == 0.0;
}

}  // namespace

// The play screen with its real landscape HUD against the fixture server and world stream,
// driven by fingers on its window as a phone would be.
class LandscapePlayThroughTest : public QObject {
    Q_OBJECT

    TemporaryUserData _user_data;

private Q_SLOTS:
    void the_standard_parts_make_the_exploration_hud()
    {
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter(strike_in_slot_one());
        auto* hud = qobject_cast<landscape_exploration_hud*>(screen->landscape_hud());
        QVERIFY(hud);
        // The HUD already exists after entry but stays hidden until the screen goes fullscreen.
        QVERIFY(hud->isHidden());
        QCOMPARE(hud->idle_button(), hud->controls()->idle_button());
        QCOMPARE(hud->skill_cluster(), hud->controls()->skill_cluster());
        // The shell's stand-in button is not made beside the real one.
        const QList<QWidget*> idle = hud->findChildren<QWidget*>("ExplorationIdleButton");
        QCOMPARE(idle, QList<QWidget*>{hud->idle_button()});
    }

    void a_landscape_session_from_entry_to_exit()
    {
        // Declared before the harness and so destroyed after it, because the screen's input is
        // given a pointer to this window.
        GameMainWindow window;
        PlayScreenHarness harness;
        // Turned on before the screen is entered, so the setting is in place when the screen is
        // built. The drags below rely on it.
        harness.settings.set_value("drag_aim", true);
        main_game_screen* screen = harness.enter(strike_in_slot_one());
        screen->input()->set_window(&window);
        harness.entry.page.show();
        QVERIFY(harness.wait_until_ready(screen));
        QVERIFY(harness.run_until([&] { return screen->presenter()->stream->connected(); }));
        QList<QJsonObject> steers;
        QList<QJsonObject> casts;
        // Commands are judged where they arrive, not where the HUD sends them. Two lists keep
        // steering out of the count of casts.
        QObject::connect(harness.world, &FixtureWorld::command_received, [&](const QJsonObject& command) {
            if (command.value("type") == "steer") steers << command;
            if (command.value("type") == "cast") casts << command;
        });
        QWidget* layout = screen->findChild<QWidget*>("Layout");
        // Remembers which direct children of the layout are shown before fullscreen. `isHidden`
        // reflects a widget's own flag, so a hidden ancestor does not distort the comparison made
        // after leaving.
        QHash<QWidget*, bool> portrait;
        for (QWidget* child : layout->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            portrait.insert(child, !child->isHidden());
        }

        // Entering: the HUD shows and takes the PvP button and the enlarged buff strip.
        screen->input()->enter_fullscreen();
        QVERIFY(screen->landscape());
        auto* hud = qobject_cast<landscape_exploration_hud*>(screen->landscape_hud());
        QVERIFY(hud && hud->isVisible());
        combat_hud_layer* combat = screen->combat_hud();
        // The button may change its parent some frames after fullscreen begins, hence the wait.
        // The buff strip is read straight after it.
        QVERIFY(harness.run_until([&] { return combat->pvp_button()->parentWidget() == hud->combat_mode_host(); }));
        QCOMPARE(combat->buff_strip()->parentWidget(), hud->buff_host());
        QCOMPARE(combat->buff_strip()->scale(), 1.3);
        QVERIFY(harness.run_until([&] { return hud->controls()->joystick()->isVisible(); }));
        step_frames(harness, 5);

        // The stick steers; its release sends exactly one stop.
        touch_driver fingers(harness.entry.page.host());
        GameVirtualJoystick* stick = hud->controls()->joystick();
        const QPoint rest = centre_of(stick);
        fingers.press(1, rest);
        // A pull of 90 pixels to the right must arrive as a direction with a positive x.
        fingers.move(1, rest + QPoint(90, 0));
        // The test for an empty list comes first because `last()` needs at least one element.
        QVERIFY(harness.run_until([&] { return !steers.isEmpty() && !is_zero(steers.last()); }));
        QVERIFY(steers.last().value("direction").toObject().value("x").toDouble() > 0.0);
        fingers.release(1);
        QVERIFY(harness.run_until([&] { return is_zero(steers.last()); }));
        const qsizetype after_release = steers.size();
        step_frames(harness, 10);
        // The release may add one zero steer and nothing after it. A repeated stop would raise
        // this count, and any other late steer would raise the size compared below.
        QCOMPARE(std::count_if(steers.begin(), steers.end(), is_zero), 1);
        QCOMPARE(steers.size(), after_release);

        // A drag toward the monster casts at it in manual mode.
        exploration_skill_cluster* cluster = hud->controls()->cluster();
        const QPoint skill = centre_of(cluster->skill_button(0));
        fingers.press(2, skill);
        // The drag goes in two moves, 60 pixels and then 150 to the right, with the finger still
        // down. The cast is expected after the release, aimed by the last position.
        fingers.move(2, skill + QPoint(60, 0));
        fingers.move(2, skill + QPoint(150, -10));
        fingers.release(2);
        QVERIFY(harness.run_until([&] { return !casts.isEmpty(); }));
        QCOMPARE(casts.last().value("ability").toString(), QString("sword_strike"));
        QCOMPARE(casts.last().value("target_mode").toString(), QString("manual"));
        QCOMPARE(casts.last().value("target_id").toString(), QString("monster:1"));

        // Released over the cancel circle, the drag casts nothing.
        const qsizetype cast_count = casts.size();
        // `cancel_center` is given in coordinates of the cluster's window. It is brought into the
        // cluster's own coordinates first, because `on_window` starts from a point local to the
        // control.
        const QPoint cancel = on_window(cluster, cluster->mapFrom(cluster->window(), cluster->cancel_center()));
        fingers.press(3, skill);
        fingers.move(3, skill + QPoint(0, -60));
        fingers.move(3, cancel);
        // The finger stays down for these frames, so the highlighted cancel circle can be checked
        // and pictured before the release ends the aim.
        step_frames(harness, 2);
        QVERIFY(hud->aim_cancel_hot());
        QCOMPARE(render_check::save_and_check(screen, "landscape_play_cancel_hot.png"), QStringList());
        fingers.release(3);
        step_frames(harness, 10);
        // Compared with the earlier count and not with zero, since the cast from the first drag is
        // still in the list.
        QCOMPARE(casts.size(), cast_count);

        // Leaving puts the portrait layout back as it was.
        screen->input()->leave_fullscreen();
        QVERIFY(!screen->landscape());
        QVERIFY(hud->isHidden());
        // Each child is held against its own earlier state, because one that was hidden before
        // fullscreen must stay hidden afterwards.
        for (auto it = portrait.cbegin(); it != portrait.cend(); ++it) {
            QCOMPARE(!it.key()->isHidden(), it.value());
        }
        // Leaving has to undo the loan as well: the button goes back out of the HUD, and the strip
        // returns from 1.3 to its normal scale.
        QVERIFY(harness.run_until([&] { return combat->pvp_button()->parentWidget() != hud->combat_mode_host(); }));
        QCOMPARE(combat->buff_strip()->scale(), 1.0);
    }
};

QTEST_MAIN(LandscapePlayThroughTest)
#include "landscape_play_through_test.moc"
