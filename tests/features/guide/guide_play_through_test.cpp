/*
 * Plays the guide's quest steps on a real play screen, with simulated fingers and hand-stepped
 * frames, and checks what the spotlight points at and which touches it lets through. Each test
 * starts with _enter, which builds the screen, puts a prepared quest list into the fixture server
 * and waits until the guide has taken up the first quest. After that a test changes the fixture's
 * game or pushes a snapshot into the world, and run_until steps frames until the guide shows its
 * reaction. The fixture's game and the screen's state are separate, so an edit counts only once
 * the state has been refreshed.
 */
#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/user_data.h"
#include "features/equipment/enhancement_page.h"
#include "features/guide/guide_director.h"
#include "features/guide/guide_overlay.h"
#include "features/guide/guide_texts.h"
#include "features/inventory/item_detail_view.h"
#include "features/mail/mail_panel.h"
#include "hud/touch/game_virtual_joystick.h"
#include "main_game/main_game_input.h"
#include "main_game/main_game_screen.h"
#include "support/fixture_server.h"
#include "support/fixture_world.h"
#include "support/game_server_fixture.h"
#include "support/play_screen_harness.h"
#include "support/player_fixture.h"
#include "support/render_check.h"
#include "support/touch_driver.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/parts/landscape_hud_shell.h"
#include "ui/parts/side_sheet_shell.h"
#include "ui/screens/game_main_window.h"
#include "ui/touch/window_mapping.h"
#include "world/game_world_presenter.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Progress starts at 0 of 1 and unclaimed, so the step is pending. A test finishes it by raising
// current to 1 and ends it by setting claimed.
QJsonObject quest(const QString& id, const QString& name, bool locked = false)
{
    return {{"id", id},
            {"name", name},
            {"description", "跟随指引完成修行。"},
            {"action", "前往"},
            {"current", 0},
            {"target", 1},
            {"claimed", false},
            {"locked", locked},
            {"coins", 50},
            {"reward", "新手礼包"}};
}

// Keeps the fixture's character and replaces the quest list. The order matters: the handlers in
// the walking test edit index 0 as the running step and index 1 as the one its claim unlocks.
QJsonObject new_character_game(const QString& first)
{
    QJsonObject game = PlayerFixture::game();
    game["tutorial_protected"] = true;
    game["quests"] = QJsonArray{quest(first, "初入仙途"), quest("guide_profession", "择定传承", true),
                                quest("guide_depart", "踏上征途", true)};
    return game;
}

// The fixture town with the guide point a little east of where the character stands.
QJsonObject town_with_guide_point(const QString& self)
{
    // The rock keeps clear of the straight way to the guide point. The walk runs along y 1024,
    // while the rock sits around y 1100 with a height of 60, so the path needs no detour.
    const QJsonObject rock{{"kind", "rock"}, {"x", 900}, {"y", 1100}, {"w", 120}, {"h", 60}};
    // The guide point is 1120 - 1024 = 96 units east of the character at the same y, near enough
    // to be in view when the test starts.
    const QJsonObject map{{"id", "town"},
                          {"name", "青云镇"},
                          {"width", 2048},
                          {"height", 2048},
                          {"theme", "town"},
                          {"obstacles", QJsonArray{rock}},
                          {"guide_target", QJsonObject{{"x", 1120}, {"y", 1024}}}};
    const QJsonObject player{{"id", self},
                             {"kind", "player"},
                             {"name", "测试角色"},
                             {"position", QJsonObject{{"x", 1024}, {"y", 1024}}},
                             {"attributes", QJsonObject{{"move_speed", 200}}}};
    // The id in self is also the id of the entered player, which is how the snapshot says which
    // entity belongs to this screen. It must come from FixtureWorld::self_id for the character
    // that entered.
    return {{"type", "snapshot"},
            {"map", map},
            {"maps", QJsonArray{"town"}},
            {"self", self},
            {"enter", QJsonArray{player}}};
}

// A point of the spotlight's space on the window the fingers touch.
QPoint on_window(const QWidget* overlay, QPointF point)
{
    // Rounding comes last, so a hole's centre that falls on a half pixel is mapped exactly and
    // only the result is cut to whole pixels.
    return window_mapping::to_window(overlay).map(point).toPoint();
}

// The screen's own clock with the application's, on which the modal dialog lays itself out.
bool run_until(PlayScreenHarness& harness, const std::function<bool()>& done)
{
    // The application's clock advances by one sixtieth of a second before the condition is asked,
    // so done() sees the layout of the current frame. Waits on a dialog, such as the one for its
    // first layout, depend on this step. The result tells whether the condition came true, which
    // is why callers wrap it in QVERIFY.
    return harness.run_until([&] {
        FrameClock::instance().step(1.0 / 60.0);
        return done();
    });
}

// Press and release share one point, so there is no drag between them. The finger number only has
// to differ from that of a finger still held down.
void tap(touch_driver& fingers, int finger, QPoint at)
{
    fingers.press(finger, at);
    fingers.release(finger, at);
}

}  // namespace

// A new character against the fixture server and world: the spotlight leads it to the golden
// ring, then to the claim, and through the weapon's enhancement card into the workshop.
class GuidePlayThroughTest : public QObject {
    Q_OBJECT

    QTemporaryDir _user_data;

    // What one test needs of a running screen. Only harness is an owner here; the pointers are
    // borrowed from objects reached through it, so they are valid only while the session lives and
    // must not be deleted.
    struct session {
        PlayScreenHarness harness;
        main_game_screen* screen = nullptr;
        GameServerFixture* game = nullptr;  // lives as long as the server that calls it
        guide_director* guide = nullptr;
    };

    // Brings the screen to the point where the guide follows first_quest. The order is fixed: the
    // character id exists only after enter(), the fixture needs that id, and the quests must be in
    // the fixture before the refresh asks for them. On return guide->quest_id() equals
    // first_quest, so a test may act on the guide at once.
    void _enter(session& run, const QString& first_quest)
    {
        run.screen = run.harness.enter();
        const QString id = run.screen->state()->character_id;
        FixtureServer& server = run.harness.entry.api.server;
        // The server appears twice: as the one whose requests are answered and as the parent that
        // deletes the fixture.
        run.game = new GameServerFixture(server, id, &server);
        run.game->set_game(new_character_game(first_quest));
        run.guide = qobject_cast<guide_director*>(run.screen->guide());
        QVERIFY(run.guide);
        run.harness.entry.page.show();
        QVERIFY(run.harness.wait_until_ready(run.screen));
        QVERIFY(run_until(run.harness, [&] { return run.screen->presenter()->stream->connected(); }));
        // Asked for only after the world stream is connected, so that the guide starts with both
        // its quest and a live world behind it.
        Q_EMIT run.screen->state()->refresh_requested();
        QVERIFY(run_until(run.harness, [&] { return run.guide->quest_id() == first_quest; }));
    }

private Q_SLOTS:
    // Runs once, before the first screen exists, so whatever the guide stores goes to a temporary
    // folder and not to the user's own data. The tests of this class share that folder.
    void initTestCase()
    {
        QVERIFY(_user_data.isValid());
        UserData::set_dir(_user_data.path());
    }

    // Follows one step through its whole life: pointing at the ring, the offer to skip, the walk,
    // the claim and the change to the next quest. The test plays the server's part with two
    // handlers, one that finishes the step and one that grants the claim.
    void a_new_character_walks_into_the_ring_and_claims_it()
    {
        session run;
        _enter(run, "guide_move");
        main_game_screen* screen = run.screen;
        const QString self = FixtureWorld::self_id(screen->state()->character_id);
        // The stream is connected by now and the character's id is known, both of which the
        // snapshot needs. Before it arrives the world has no guide point from this test to point
        // at.
        run.harness.world->push(town_with_guide_point(self));
        guide_overlay* overlay = run.guide->overlay();
        QVERIFY(run_until(run.harness, [&] {
            return overlay->isVisible() && run.guide->pointing().caption_key == guide_texts::MOVE_PORTRAIT;
        }));
        // The position is a share of the view, not pixels. The point lies east of the character,
        // so it has to fall in the right half.
        QVERIFY(screen->presenter()->guide_screen_position().x() > 0.5);
        // The ring's hole: 40 x 26 on the guide point, over the battle view, without outline.
        QCOMPARE(overlay->target_rect().size(), QSize(40, 26));
        QVERIFY(!overlay->highlighted());
        QWidget* battle = screen->findChild<QWidget*>("BattleInput");
        // The overlay's rectangles are in the screen's coordinates, so the battle view's origin is
        // mapped into them before the two are compared.
        const QRect field(battle->mapTo(screen, QPoint()), battle->size());
        QVERIFY(field.contains(overlay->target_rect()));
        // In portrait the ring step locks the other controls. The landscape test below expects the
        // opposite, since there the stick must stay usable.
        QVERIFY(run.guide->interaction_locked());
        // The check returns its findings as a list of strings, so an empty list is the pass.
        QCOMPARE(render_check::save_and_check(screen, "guide_ring_step.png"), QStringList());

        // The cancel key asks to skip; continuing gives the screen its input back.
        run.harness.entry.page.key(Qt::Key_Escape);
        QVERIFY(run.guide->skip_dialog() && run.guide->skip_dialog()->shown());
        QVERIFY(overlay->confirming());
        // The dialog is shown before it has been laid out. Taking the picture without this wait
        // would capture it in its unfinished size.
        QVERIFY(run_until(run.harness, [&] { return !run.guide->skip_dialog()->awaiting_first_layout(); }));
        QCOMPARE(render_check::save_and_check(screen, "guide_skip_dialog.png"), QStringList());
        run.guide->skip_dialog()->findChild<QPushButton*>("GuideContinueButton")->click();
        QVERIFY(!run.guide->skip_dialog());
        QVERIFY(!run.guide->paused());
        QVERIFY(!overlay->confirming());

        // A tap beside the ring presses nothing; one on the ring reaches the battle view.
        QList<QEvent::Type> battle_events;
        // Watches the presses that reach the battle view. It returns false, so each event still
        // goes on to the view and the test does not change what it observes.
        struct recorder : QObject {
            QList<QEvent::Type>* seen;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::MouseButtonPress) seen->append(event->type());
                return false;
            }
        } watch;
        watch.seen = &battle_events;
        battle->installEventFilter(&watch);
        touch_driver fingers(run.harness.entry.page.host());
        const QRect hole = overlay->target_rect();
        // The hole is 26 high, so 120 below its centre is about 107 below its edge: clearly
        // outside, yet still a touch on the spotlight.
        tap(fingers, 1, on_window(overlay, hole.center() + QPoint(0, 120)));
        QVERIFY(battle_events.isEmpty());
        tap(fingers, 2, on_window(overlay, QRectF(hole).center()));
        QCOMPARE(battle_events.size(), 1);
        battle->removeEventFilter(&watch);

        // The character walks into the ring; the server counts the step done.
        bool arrived = false;
        // Stands in for the server's count. Any move command finishes the step, whatever its
        // destination, so arrived means that walking began and was reported, not that the ring was
        // reached. QJsonObject and QJsonArray hand out copies, so the changed quest has to be
        // written back through each level before set_game.
        connect(run.harness.world, &FixtureWorld::command_received, this, [&](const QJsonObject& command) {
            if (json::text(command, "type") != "move") return;
            QJsonObject game = run.game->game();
            QJsonArray quests = game.value("quests").toArray();
            QJsonObject ring = quests.first().toObject();
            ring["current"] = 1;
            quests[0] = ring;
            game["quests"] = quests;
            run.game->set_game(game);
            arrived = true;
        });
        // Takes the same share of the view that guide_screen_position returns, so the target needs
        // no conversion.
        screen->presenter()->move_player_to(screen->presenter()->guide_screen_position());
        QVERIFY(run_until(run.harness, [&] { return arrived; }));
        // The handler changed only the fixture's game. The state learns of the finished step
        // through this refresh, and the caption then turns from moving to claiming.
        Q_EMIT screen->state()->refresh_requested();
        QVERIFY(run_until(run.harness, [&] { return run.guide->pointing().caption_key == guide_texts::CLAIM; }));
        QWidget* quest_button = screen->findChild<QWidget*>("QuestButton");
        // The hole has moved from the ring to the quest button and covers it exactly, in the
        // screen's coordinates.
        QCOMPARE(overlay->target_rect(), QRect(quest_button->mapTo(screen, QPoint()), quest_button->size()));
        QCOMPARE(render_check::save_and_check(screen, "guide_claim_step.png"), QStringList());

        // The claim: the quest button through its hole.
        QList<QJsonObject> intents;
        // Grants the claim and unlocks the second quest in one go, so the guide finds a new
        // current step as soon as the state is renewed. It is connected before the tap that
        // triggers it, and the test emits no refresh of its own afterwards.
        connect(run.game, &GameServerFixture::intent_received, this, [&](const QJsonObject& intent) {
            intents << intent;
            QJsonObject game = run.game->game();
            QJsonArray quests = game.value("quests").toArray();
            QJsonObject ring = quests.first().toObject();
            ring["claimed"] = true;
            quests[0] = ring;
            QJsonObject next = quests[1].toObject();
            next["locked"] = false;
            quests[1] = next;
            game["quests"] = quests;
            run.game->set_game(game);
        });
        tap(fingers, 3, on_window(overlay, QRectF(overlay->target_rect()).center()));
        QVERIFY(run_until(run.harness, [&] { return !intents.isEmpty(); }));
        QCOMPARE(json::text(intents.first(), "kind"), QString("quest"));
        QCOMPARE(json::text(intents.first(), "id"), QString("guide_move"));
        QCOMPARE(json::number(intents.first(), "quantity"), 1.0);
        QVERIFY(run_until(run.harness, [&] { return run.guide->quest_id() == "guide_profession"; }));
    }

    // In landscape the spotlight has two holes, one for the ring and one for the virtual stick.
    // The test drags through the stick's hole and expects steering, then drags outside both and
    // expects none.
    void in_landscape_mode_the_stick_walks_through_its_own_hole()
    {
        // Declared before the session and so destroyed after it, because the screen's input is
        // handed a pointer to this window.
        GameMainWindow window;
        session run;
        _enter(run, "guide_move");
        main_game_screen* screen = run.screen;
        screen->input()->set_window(&window);
        run.harness.world->push(town_with_guide_point(FixtureWorld::self_id(screen->state()->character_id)));
        screen->input()->enter_fullscreen();
        QVERIFY(screen->landscape());
        // The window the fingers touch is the active one again: the play screen holds the stick
        // while its window has no focus, so the fingers wait for it.
        run.harness.entry.page.show();
        QVERIFY(QTest::qWaitForWindowActive(run.harness.entry.page.host()));
        // The change of the active window reaches the play screen as the application's state,
        // a few frames later on a loaded machine.
        int frames = 0;
        // The first three calls return false whatever the state is, and the application's state is
        // asked for from the fourth on. An active state left over from before the window change is
        // therefore not accepted at once.
        QVERIFY(run_until(run.harness, [&] {
            return ++frames > 3 && QGuiApplication::applicationState() == Qt::ApplicationActive;
        }));
        guide_overlay* overlay = run.guide->overlay();
        QVERIFY(run_until(run.harness, [&] {
            return overlay->isVisible() && run.guide->pointing().caption_key == guide_texts::MOVE_LANDSCAPE;
        }));
        auto* stick = screen->landscape_hud()->findChild<GameVirtualJoystick*>("Joystick");
        QVERIFY(stick);
        // The screen lets the stick take fingers again on the frame after the guide's lock ends.
        QVERIFY(run_until(run.harness, [&] { return stick->enabled(); }));
        // The second hole has to match the stick's own rectangle, or a finger on its rim would be
        // stopped by the spotlight.
        QCOMPARE(overlay->secondary_rect(), QRect(stick->mapTo(screen, QPoint()), stick->size()));
        QVERIFY(!run.guide->interaction_locked());
        QCOMPARE(render_check::save_and_check(screen, "guide_ring_landscape.png"), QStringList());

        touch_driver fingers(run.harness.entry.page.host());
        const QPoint rest = on_window(overlay, QRectF(overlay->secondary_rect()).center());
        // The press lands on the stick's centre and the move goes 60 to the right, so the
        // direction's x must become clearly positive.
        fingers.press(1, rest);
        fingers.move(1, rest + QPoint(60, 0));
        // The stick's finger passed the spotlight and the screen steers by it.
        QVERIFY(run_until(run.harness, [&] { return screen->input()->steering(); }));
        QVERIFY(screen->landscape_hud()->joystick_direction().x() > 0.5);
        fingers.release(1);
        // A finger beside the holes does not move the stick.
        const QPoint beside = on_window(overlay, QPointF(overlay->secondary_rect().right() + 200, 400));
        fingers.press(2, beside);
        fingers.move(2, beside + QPoint(60, 0));
        run_until(run.harness, [&] { return !screen->input()->steering(); });
        QCOMPARE(screen->landscape_hud()->joystick_direction(), QPointF());
        fingers.release(2);
        // Done while the window and the screen both still exist.
        screen->input()->leave_fullscreen();
    }

    // Two taps at the same overlay lead through two places: the first runs the quest's action,
    // which opens the bag with the weapon's card above it, and the second presses the card's
    // button. The target rectangle is read anew for each tap because it moves in between.
    void the_upgrade_step_opens_the_weapon_card_and_then_the_workshop()
    {
        session run;
        _enter(run, "guide_upgrade");
        main_game_screen* screen = run.screen;
        guide_overlay* overlay = run.guide->overlay();
        QVERIFY(run_until(run.harness, [&] { return overlay->isVisible(); }));
        QCOMPARE(run.guide->pointing().caption_key, QString(guide_texts::FOLLOW));
        touch_driver fingers(run.harness.entry.page.host());
        tap(fingers, 1, on_window(overlay, QRectF(overlay->target_rect()).center()));

        GameNoticeDialog* dialog = screen->dialog();
        QVERIFY(run_until(run.harness, [&] { return dialog->shown(); }));
        QCOMPARE(dialog->findChild<QLabel*>("NoticeTitle")->text(), QString("武器强化"));
        // The worn weapon's own card, with the player model and no catalog.
        auto* card = qobject_cast<item_detail_view*>(dialog->custom_content());
        QVERIFY(card && card->state == screen->state());
        QVERIFY(!card->catalog);
        // The bag is the page beneath the dialog, opened by the same quest action that shows the
        // card.
        QCOMPARE(screen->active_page(), QString("inventory"));
        // Above the modal dialog, the spotlight points at the card's 强化.
        QVERIFY(run_until(run.harness, [&] { return run.guide->pointing().caption_key == guide_texts::UPGRADE; }));
        QCOMPARE(render_check::save_and_check(screen, "guide_upgrade_card.png"), QStringList());
        tap(fingers, 2, on_window(overlay, QRectF(overlay->target_rect()).center()));
        QVERIFY(run_until(run.harness, [&] { return screen->active_page() == "enhancement"; }));
        // The workshop took the worn weapon as its piece.
        auto* workshop = qobject_cast<enhancement_page*>(screen->menu_page("enhancement"));
        QVERIFY(workshop);
        QCOMPARE(workshop->selected_id(), QString("eq-weapon-1"));
    }

    // The equip step normally opens the bag. With no weapon and no starter pack among the items it
    // opens the mailbox instead, and an open dialog must hold that action back.
    void the_equip_step_without_a_weapon_opens_the_mailbox()
    {
        session run;
        _enter(run, "guide_equip");
        QJsonObject game = run.game->game();
        game["items"] = QJsonArray{};
        run.game->set_game(game);
        Q_EMIT run.screen->state()->refresh_requested();
        // The quest action looks at the items in the state, not at the fixture's. Clicking before
        // the empty list has arrived could still take the way to the bag.
        QVERIFY(run_until(run.harness, [&] { return run.screen->state()->game.array("items").isEmpty(); }));
        // Notices and the mailbox share one dialog, so being shown is not enough; the type of its
        // content tells them apart.
        const auto mailbox_shown = [&] {
            return run.screen->dialog()->shown() &&
                   qobject_cast<mail_panel*>(run.screen->dialog()->custom_content()) != nullptr;
        };
        // While a modal dialog shows, the quest button does nothing.
        run.screen->dialog()->open_notice("公告", "测试");
        run.screen->findChild<QPushButton*>("QuestButton")->click();
        QVERIFY(!mailbox_shown());
        QVERIFY(run.screen->dialog()->shown());
        run.screen->dialog()->close_notice();
        run.screen->findChild<QPushButton*>("QuestButton")->click();
        QVERIFY(mailbox_shown());
        // The mailbox is a dialog and not a menu page, so the active page stays the world.
        QCOMPARE(run.screen->active_page(), QString("world"));
    }
};

// Supplies main(). The moc file is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(GuidePlayThroughTest)
#include "guide_play_through_test.moc"
