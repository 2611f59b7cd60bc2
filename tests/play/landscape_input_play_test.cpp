#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
#include "hud/combat/combat_buff_strip.h"
#include "hud/combat/combat_unit_frame.h"
#include "hud/exploration/game_exploration_controls.h"
#include "hud/touch/game_virtual_joystick.h"
#include "main_game/hud/combat_hud_layer.h"
#include "main_game/hud/landscape_exploration_hud.h"
#include "main_game/main_game_input.h"
#include "main_game/main_game_screen.h"
#include "support/play_through.h"
#include "support/player_fixture.h"
#include "support/touch_driver.h"
#include "ui/parts/tutorial_guide_hook.h"
#include "ui/screens/game_main_window.h"
#include "ui/screens/scaled_widget_host.h"
#include "ui/text/hud_text.h"
#include "ui/touch/window_mapping.h"
#include "world/game_world_presenter.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

GameExplorationControls* hud()
{
    return static_cast<landscape_exploration_hud*>(PlayThrough::screen()->landscape_hud())->controls();
}

QPoint centre_of(const QWidget* control)
{
    return window_mapping::to_window(control).map(QPointF(control->rect().center())).toPoint();
}

QPointF direction_of(const QJsonObject& command)
{
    const QJsonObject direction = command.value("direction").toObject();
    return {direction.value("x").toDouble(), direction.value("y").toDouble()};
}

bool steers_right(const PlayThrough& play)
{
    const QList<QJsonObject> steers = play.world_commands("steer");
    return !steers.isEmpty() && direction_of(steers.last()).x() > 0.5;
}

// A tutorial step that holds the screen in landscape: the auto-battle button while auto
// battle is off.
QJsonObject guided_game()
{
    const QJsonObject step{{"id", "guide_auto"}, {"name", "开启挂机"}, {"description", "点击挂机。"},
                           {"action", "前往"},   {"current", 0},       {"target", 1},
                           {"claimed", false},   {"locked", false},    {"coins", 0},
                           {"reward", ""}};
    return {{"tutorial_protected", true}, {"quests", QJsonArray{step}}};
}

}  // namespace

// Landscape input of the real client with its real landscape HUD and the fixture world: the
// stick, the keys, Tab and the dodge, and what entering and leaving landscape shows at once.
class LandscapeInputPlayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The guide holds the stick while its spotlight shows; skipping the guide gives it back,
    // and the stick steers the character again.
    void the_stick_steers_again_after_the_guide_is_skipped()
    {
        PlayThrough::Options options;
        options.guide = true;
        PlayThrough play(options);
        // The guide starts holding the screen once landscape mode is on.
        play.set_game({{"tutorial_protected", false}});
        QVERIFY(play.enter());
        QVERIFY(play.enter_landscape());
        play.set_game(guided_game());
        Q_EMIT PlayThrough::screen()->state()->refresh_requested();
        tutorial_guide_hook* guide = PlayThrough::screen()->guide();
        QVERIFY(play.run_until([&] { return guide->interaction_locked(); }));
        GameVirtualJoystick* stick = hud()->joystick();
        QVERIFY(play.run_until([&] { return !stick->enabled(); }));

        QAbstractButton* skip = PlayThrough::button("跳过");
        QVERIFY(play.tap(skip));
        QAbstractButton* confirm = nullptr;
        QVERIFY(play.run_until([&] { return confirm = PlayThrough::button("确认跳过"); }));
        play.step(10);
        QVERIFY(play.tap(confirm));
        QVERIFY(play.run_until([&] { return !guide->interaction_locked() && !PlayThrough::button("确认跳过"); }));

        touch_driver fingers(PlayThrough::window());
        const QPoint rest = centre_of(stick);
        fingers.press(1, rest);
        fingers.move(1, rest + QPoint(60, 0));
        QVERIFY(play.run_until([&] { return steers_right(play); }, 3000));
        QVERIFY(PlayThrough::screen()->input()->steering());
        fingers.release(1);
    }

    // The HUD shows the world as it stands the moment landscape mode begins, and the portrait
    // places come back the moment it ends, with no world frame between.
    void entering_and_leaving_show_the_world_at_once()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(play.enter_landscape());
        QVERIFY(play.leave_landscape());
        QVERIFY(play.run_until([] { return PlayThrough::screen()->presenter() != nullptr; }));
        main_game_screen* screen = PlayThrough::screen();
        combat_hud_layer* combat = screen->combat_hud();
        // What a portrait stay leaves behind is no longer what the world holds.
        hud()->name_label()->set_full_text(QString());
        hud()->coordinates()->set_full_text(QString());

        screen->input()->enter_fullscreen();
        const GameWorldStream& stream = *screen->presenter()->stream;
        QCOMPARE(hud()->name_label()->full_text(), stream.entities().value(stream.self_id()).name());
        QCOMPARE(hud()->coordinates()->full_text(), QString("1024, 1024"));
        QCOMPARE(combat->pvp_button()->parentWidget(), screen->landscape_hud()->combat_mode_host());
        QCOMPARE(combat->buff_strip()->parentWidget(), screen->landscape_hud()->buff_host());

        screen->input()->leave_fullscreen();
        QCOMPARE(combat->pvp_button()->parentWidget(), PlayThrough::find("CombatModeHost"));
        QCOMPARE(combat->buff_strip()->parentWidget(), static_cast<QWidget*>(combat));
        QVERIFY(combat->own_frame()->isVisible());
    }

    // Tab switches the target in landscape; with no one near it says so.
    void tab_switches_the_target_or_says_there_is_none()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(play.enter_landscape());
        play.key(Qt::Key_Tab);
        QVERIFY(play.run_until([&] { return !play.world_commands("target").isEmpty(); }));
        QCOMPARE(play.world_commands("target").last().value("target_id").toString(), QString("monster:1"));
        play.world->push({{"leave", QJsonArray{"monster:1"}}});
        QVERIFY(play.run_until([] {
            const auto& entities = PlayThrough::screen()->presenter()->stream->entities();
            return !entities.contains("monster:1");
        }));
        play.key(Qt::Key_Tab);
        QVERIFY(play.run_until([&] { return play.toasts().contains(main_game_input::NO_TARGET); }));
    }

    // Space while typing in the chat is a space in the text, not a dodge.
    void space_while_typing_is_text()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        auto* chat = PlayThrough::find<QLineEdit>("ChatInput");
        play.type(chat, "组队");
        play.key(Qt::Key_Space);
        play.step(10);
        QVERIFY(play.world_commands("dodge").isEmpty());
        QCOMPARE(chat->text(), QString("组队 "));
    }

    // Space dodges the way the held keys point, else the way the stick is held.
    void the_dodge_follows_the_keys_and_the_stick()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(play.enter_landscape());
        QWidget* target = PlayThrough::window()->view_host();
        QTest::keyPress(target, Qt::Key_S);
        play.key(Qt::Key_Space);
        QTest::keyRelease(target, Qt::Key_S);
        QVERIFY(play.run_until([&] { return !play.world_commands("dodge").isEmpty(); }));
        QPointF keys = direction_of(play.world_commands("dodge").last());
        QVERIFY2(keys.y() > 0.9 && qAbs(keys.x()) < 0.1, qPrintable(QString("%1, %2").arg(keys.x()).arg(keys.y())));
        play.step(60);

        touch_driver fingers(PlayThrough::window());
        const QPoint rest = centre_of(hud()->joystick());
        fingers.press(1, rest);
        fingers.move(1, rest + QPoint(-60, 0));
        QVERIFY(play.run_until([&] { return PlayThrough::screen()->input()->steering(); }));
        play.key(Qt::Key_Space);
        QVERIFY(play.run_until([&] { return play.world_commands("dodge").size() == 2; }));
        const QPointF stick = direction_of(play.world_commands("dodge").last());
        QVERIFY2(stick.x() < -0.9, qPrintable(QString("%1, %2").arg(stick.x()).arg(stick.y())));
        fingers.release(1);
    }
};

QTEST_MAIN(LandscapeInputPlayTest)
#include "landscape_input_play_test.moc"
