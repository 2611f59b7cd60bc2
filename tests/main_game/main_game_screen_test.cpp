/*
 * Drives the play screen through a harness with a fixture world and checks it from outside: by
 * widget name, by the player model behind it and by the commands that reach the world. A test
 * enters the screen, acts on a button, the model or the input object, then reads the widgets
 * again. Entering returns before the world's first snapshot has arrived, so tests that need the
 * own actor, the map's name or a command sent to the world first run the harness until the screen
 * is ready. Tests of texts, tabs, pages and toasts work without that wait.
 */
#include "main_game/main_game_screen.h"
#include "client/game_client_session.h"
#include "client/state/game_player_state.h"
#include "features/activities/activities_page.h"
#include "features/activities/reward_dots.h"
#include "main_game/guide/guide_targets.h"
#include "main_game/main_game_input.h"
#include "support/fixture_world.h"
#include "support/play_screen_harness.h"
#include "support/render_check.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/dialogs/game_overlay_stack.h"
#include "ui/parts/landscape_hud_shell.h"
#include "ui/parts/side_sheet_shell.h"
#include "ui/parts/stat_change_overlay.h"
#include "ui/screens/game_main_window.h"
#include "ui/text/chat_text_view.h"
#include "world/actors/game_world_actor.h"
#include "world/game_world_presenter.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A stat-change overlay that records what the player model fed it.
class RecordingStatChange : public stat_change_overlay {
public:
    using stat_change_overlay::stat_change_overlay;
    // Records are kept in order of arrival, so a test can compare the whole list and notice an
    // extra one as well as a missing one. The base class is not called.
    void enqueue(const QJsonObject& changes) override { fed << changes; }
    // Counts the reset instead of emptying the list, so records fed before a reset can still be
    // compared after it.
    void clear() override { ++cleared; }
    QList<QJsonObject> fed;
    int cleared = 0;
};

// Entry data in which sword_strike is learned but sits in no slot, so equipping it is a real
// change that has to be sent to the server.
QJsonObject learned_strike()
{
    // One array of five entries serves both bars. QJsonArray has value semantics, so the two
    // fields do not share later changes.
    const QJsonArray empty{"", "", "", "", ""};
    return {{"skills", QJsonObject{{"profession", "sword"},
                                   {"learned", QJsonObject{{"sword_strike", 1}}},
                                   {"active", empty},
                                   {"passive", empty}}}};
}

}  // namespace

// Each test builds its own harness, so screens, toasts and scene switches do not leak from one
// test or table row into the next. QtTest runs a slot once per row of the slot with the same name
// and a _data suffix.
class MainGameScreenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Features and later layouts reach these elements by name wherever they sit.
    void the_layout_offers_every_named_element_data()
    {
        // The element's name is both the row's tag and its value, so a failure reports which
        // element is missing or doubled. An element that is renamed in the layout must be renamed
        // here too.
        QTest::addColumn<QString>("name");
        for (const char* name : {"SafeArea",
                                 "Layout",
                                 "BattleAspect",
                                 "WorldViewport",
                                 "World",
                                 "BattleInput",
                                 "BattleFrame",
                                 "Overlay",
                                 "GamePanels",
                                 "PageHost",
                                 "NoticeDialog",
                                 "AvatarButton",
                                 "CharacterName",
                                 "CharacterTitle",
                                 "CoinsLabel",
                                 "GemsLabel",
                                 "MailButton",
                                 "MailUnread",
                                 "SettingsButton",
                                 "MapName",
                                 "MapButton",
                                 "FullscreenButton",
                                 "IdleButton",
                                 "SkillBar",
                                 "SkillOneButton",
                                 "SkillTwoButton",
                                 "SkillThreeButton",
                                 "SkillFourButton",
                                 "SkillFiveButton",
                                 "CombatModeHost",
                                 "QuestTab",
                                 "TeamTab",
                                 "QuestPage",
                                 "QuestTitle",
                                 "QuestDescription",
                                 "QuestButton",
                                 "TeamPage",
                                 "TeamStatus",
                                 "TeamManageButton",
                                 "TeamEmpty",
                                 "CreateTeamButton",
                                 "FindTeamButton",
                                 "PartyMembersScroll",
                                 "PartyMembers",
                                 "MembersPadding",
                                 "ChatTab",
                                 "SystemTab",
                                 "ChatPage",
                                 "SystemPage",
                                 "ChatLog",
                                 "SystemLog",
                                 "AllChannelButton",
                                 "WorldChannelButton",
                                 "GuildChannelButton",
                                 "ChatInput",
                                 "SendChatButton",
                                 "WorldTab",
                                 "CharacterTab",
                                 "InventoryTab",
                                 "ActivitiesTab",
                                 "MarketTab"}) {
            QTest::newRow(name) << QString(name);
        }
    }
    void the_layout_offers_every_named_element()
    {
        QFETCH(QString, name);
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter();
        // The search goes through all levels below the screen, so an element may move to another
        // container without failing. A second widget with the same name does fail, because a
        // lookup by name could then return either of them.
        const QList<QWidget*> found = screen->findChildren<QWidget*>(name);
        QCOMPARE(found.size(), 1);
        // isAncestorOf() stops at window borders, so an element that has become a separate window
        // fails here even though findChildren() still finds it.
        QVERIFY(screen->isAncestorOf(found.first()));
    }

    // Named elements with the roles the features rely on.
    void elements_have_their_roles()
    {
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter();
        QCOMPARE(screen->findChild<QWidget*>("SafeArea")->parentWidget(), screen);
        // QCOMPARE wants both sides to have the same type, hence the cast to QWidget*. The
        // comparison is of addresses: the accessor and the name must lead to the very same widget.
        QCOMPARE(screen->findChild<QWidget*>("World"), static_cast<QWidget*>(screen->presenter()));
        QCOMPARE(screen->findChild<QWidget*>("NoticeDialog"), static_cast<QWidget*>(screen->dialog()));
        QVERIFY(qobject_cast<chat_text_view*>(screen->findChild<QWidget*>("ChatLog")));
        QVERIFY(qobject_cast<chat_text_view*>(screen->findChild<QWidget*>("SystemLog")));
        QVERIFY(screen->findChild<QWidget*>("BattleAspect")->isAncestorOf(screen->presenter()));
        // The button named GuildChannelButton carries the label for the team channel, and the sect
        // channel has a button of its own. Code that looks buttons up must not infer the channel
        // from the object name.
        QCOMPARE(screen->findChild<QPushButton*>("GuildChannelButton")->text(), QString("队伍"));
        QVERIFY(screen->findChild<QPushButton*>("SectChannelButton"));
        QVERIFY(screen->findChild<QWidget*>("PartyMembersScroll")->minimumHeight() >= 228);
        // The landscape HUD exists from the start but stays hidden in portrait, already parented
        // to the battle frame.
        QVERIFY(screen->landscape_hud()->isHidden());
        QCOMPARE(screen->landscape_hud()->parentWidget(), screen->findChild<QWidget*>("BattleFrame"));
        QCOMPARE(screen->side_sheet()->parentWidget(), screen->findChild<QWidget*>("SafeArea"));
        // Stacking is checked through the overlay stack's layer numbers, so swapping two of these
        // layers fails here without a picture being taken.
        GameOverlayStack& layers = GameOverlayStack::of(screen);
        QCOMPARE(layers.layer_of(screen->reward_tips()), main_game_screen::REWARD_TIPS_LAYER);
        QCOMPARE(layers.layer_of(screen->stat_change()), main_game_screen::STAT_CHANGE_LAYER);
        QCOMPARE(layers.layer_of(screen->findChild<QWidget*>("GmLayer")), main_game_screen::GM_BALL_LAYER);
        for (const char* target : {"SafeArea", "QuestButton", "WorldTab", "PageHost", "IdleButton"}) {
            // Guide targets are found by the same names as the widgets, and the lookup must give
            // the widget on this screen, not merely some widget.
            QCOMPARE(screen->targets().find(target), screen->findChild<QWidget*>(target));
        }
        const GameFloatingTip::Settings& rewards = screen->reward_tips()->settings();
        QCOMPARE(rewards.max_visible, 2);
        QCOMPARE(rewards.text_color, QColor("#ffe1a6"));
    }

    // The world view's first snapshot: ready for the overlay, and the map's name replaces
    // the connecting line.
    void the_world_snapshot_makes_the_screen_ready()
    {
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter();
        auto* map_name = screen->findChild<QLabel*>("MapName");
        // These two checks must come before the harness runs: the screen still shows its
        // connecting line and does not yet report itself ready.
        QCOMPARE(map_name->text(), QString("正在连接地图…"));
        QVERIFY(!screen->entry_loading_ready());
        QVERIFY(harness.wait_until_ready(screen));
        QVERIFY(screen->presenter()->own_actor());
        // Readiness and the map's name are waited for separately, so the test does not depend on
        // both arriving in the same step.
        QVERIFY(harness.run_until([&] { return map_name->text() == "青云镇"; }));
        QCOMPARE(screen->findChild<QLabel*>("CharacterName")->text(), QString("hero"));
    }

    // The destination depends on the account: a signed-in player without a character goes to
    // server selection, while a player without an account goes to login.
    void without_a_character_the_screen_returns_data()
    {
        QTest::addColumn<bool>("signed_in");
        QTest::addColumn<QString>("destination");
        QTest::newRow("signed in") << true << QString(GameClientSession::SERVER_SELECTION_SCENE);
        QTest::newRow("no account") << false << QString(GameClientSession::LOGIN_SCENE);
    }
    void without_a_character_the_screen_returns()
    {
        QFETCH(bool, signed_in);
        QFETCH(QString, destination);
        PlayScreenHarness harness;
        if (signed_in) {
            harness.entry.api.sign_in();
        }
        // show_screen() is used here instead of enter(), so the screen starts with no character
        // and therefore has no player model.
        main_game_screen* screen = harness.show_screen();
        QVERIFY(screen->findChild<QWidget*>("Layout")->isHidden());
        QVERIFY(!screen->state());
        QVERIFY(harness.entry.switches.isEmpty());  // not before the start has returned
        // QTRY_COMPARE keeps the event loop running until the switch arrives or its timeout
        // passes. Comparing with a one-element list also catches a second switch that has arrived
        // by then.
        QTRY_COMPARE(harness.entry.switches, QStringList{destination});
        QCOMPARE(harness.entry.toasts().count(main_game_screen::NO_CHARACTER_TIP), 1);
        QVERIFY(!screen->entry_loading_ready());
    }

    // Every entry has a new player model, whose system page opens with the welcome line once.
    void each_entry_shows_one_welcome_line()
    {
        PlayScreenHarness harness;
        std::shared_ptr<GamePlayerState> first;
        // Both entries use the same harness, so anything that outlives a screen would show up in
        // the second round as an extra line.
        for (int entry = 0; entry < 2; ++entry) {
            main_game_screen* screen = harness.enter();
            // In the first round this proves that there is a model at all, because first is still
            // null. Holding the shared pointer keeps the old model alive, so the second model
            // cannot reuse its address and look the same.
            QVERIFY(screen->state() != first);
            first = screen->state();
            const QStringList lines = screen->state()->get_system_messages();
            QCOMPARE(lines.count(main_game_screen::WELCOME_LINE), 1);
            QCOMPARE(lines.first(), main_game_screen::WELCOME_LINE);
            // The model and the log are checked separately: the line could be stored once and
            // still be drawn twice.
            const QStringList shown = screen->findChild<chat_text_view*>("SystemLog")->lines();
            QCOMPARE(shown.size(), 1);
            // Formatted like every chat line: the channel's tag, then the text.
            QVERIFY(shown.first().contains(main_game_screen::WELCOME_LINE));
        }
    }

    // The settings store outlives the screens: a second entry must not add a second toast.
    void a_failed_save_shows_one_toast_after_two_entries()
    {
        PlayScreenHarness harness;
        GameFloatingTip::Settings every_repeat = harness.entry.tips->settings();
        // With the interval at zero a repeated text is not held back, so a handler left over from
        // the first entry would raise the count to 2 instead of going unnoticed.
        every_repeat.repeat_interval = 0;
        harness.entry.tips->set_settings(every_repeat);
        harness.enter();
        harness.enter();
        Q_EMIT harness.settings.save_failed("设置保存失败");
        QCOMPARE(harness.entry.toasts().count("设置保存失败"), 1);
    }

    void the_player_model_feeds_the_stat_change_overlay()
    {
        PlayScreenHarness harness;
        main_game_parts parts = main_game_parts::standard();
        RecordingStatChange* overlay = nullptr;
        // The factory hands the new overlay to the screen and keeps its address in the local
        // variable. The widget belongs to its parent, so the test must not delete it.
        parts.stat_change = [&overlay](QWidget* parent) { return overlay = new RecordingStatChange(parent); };
        main_game_screen* screen = harness.enter({}, parts);
        // The pointer is set only if the factory ran during entry. Checking it here keeps the
        // later reads from going through a null pointer.
        QVERIFY(overlay);
        // The signals are raised on the model directly, so only the connection from model to
        // overlay is tested, not the way a change arrives from the server.
        Q_EMIT screen->state()->attribute_delta_received({{"attack", 3}});
        Q_EMIT screen->state()->attribute_feedback_reset();
        QCOMPARE(overlay->fed, (QList<QJsonObject>{QJsonObject{{"attack", 3}}}));
        QCOMPARE(overlay->cleared, 1);
    }

    void the_idle_button_follows_auto_battle()
    {
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter();
        auto* idle = screen->findChild<QPushButton*>("IdleButton");
        QCOMPARE(idle->text(), QString("挂机"));
        // The state is changed in the model, not by a click, so the text can change only if the
        // button listens to the model. Auto battle set from elsewhere must show on the button too.
        screen->state()->set_auto_battle(true);
        QCOMPARE(idle->text(), QString("停止"));
        screen->state()->set_auto_battle(false);
        QCOMPARE(idle->text(), QString("挂机"));
        QCOMPARE(idle->toolTip(), QString("开启自动寻怪、技能与普攻"));
    }

    // The loadout is the server's: an equip goes out on the world stream as a skill command.
    void the_loadout_sends_equip_skill_to_the_world()
    {
        PlayScreenHarness harness;
        // The spy is attached before entering, so it also holds the commands sent while the screen
        // connects. That is why the test later searches by type instead of taking the first call.
        QSignalSpy commands(harness.world, &FixtureWorld::command_received);
        main_game_screen* screen = harness.enter(learned_strike());
        QVERIFY(harness.wait_until_ready(screen));
        QVERIFY(screen->state()->skills().server_managed());
        QVERIFY(screen->state()->skills().equip("sword_strike", "active", 2));
        // Gives the first equip_skill command, or an empty object while there is none. The wait
        // below polls it until the command has crossed the stream.
        const auto sent = [&] {
            for (const QList<QVariant>& call : commands) {
                if (call.first().toJsonObject().value("type") == "equip_skill") {
                    return call.first().toJsonObject();
                }
            }
            return QJsonObject();
        };
        QVERIFY(harness.run_until([&] { return !sent().isEmpty(); }));
        QCOMPARE(sent().value("ability").toString(), QString("sword_strike"));
        QCOMPARE(sent().value("slot").toInt(), 2);
        // Server managed: the bar waits for the server's skills record.
        QCOMPARE(screen->state()->skills().slot("active", 2), QString());
    }

    // On the desktop the keys steer the own character through the world view's prediction.
    // In landscape mode the held keys steer the own character through its prediction.
    void the_keys_walk_the_own_character()
    {
        // Locals are destroyed in reverse order, so the window has to be declared before the
        // harness that owns the screen.
        GameMainWindow window;  // outlives the screen, which gives it back its window mode
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter();
        QVERIFY(harness.wait_until_ready(screen));
        // The input object needs its window before it can switch to full screen, and the test
        // needs landscape mode before the key goes down.
        screen->input()->set_window(&window);
        screen->input()->enter_fullscreen();
        QVERIFY(screen->landscape());
        GameWorldActor* own = screen->presenter()->own_actor();
        const double start = own->pos().x();
        QTest::keyPress(screen, Qt::Key_D);
        // Forty frames of 1/60 s are about 0.67 s of walking, so the required 60 units ask for
        // about 90 units per second. The short wait in each round lets events such as the world's
        // replies be handled between steps.
        for (int i = 0; i < 40; ++i) {
            harness.frames.step(1.0 / 60);
            QTest::qWait(1);
        }
        QTest::keyRelease(screen, Qt::Key_D);
        // The position is read only after prediction has ended, so a walk that was merely
        // predicted and then taken back would not pass.
        QVERIFY(harness.run_until([&] { return !own->predicting(); }));
        QVERIFY2(own->pos().x() > start + 60, qPrintable(QString::number(own->pos().x() - start)));
    }

    void pages_open_by_id_data()
    {
        QTest::addColumn<QString>("page_id");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("lit_tab");
        // A page without a tab of its own lights the tab it belongs to: gongfa and realm both
        // light CharacterTab. An id that is no page leaves the world view and its tab as they
        // were.
        QTest::newRow("market (placeholder)") << "market" << true << "MarketTab";
        QTest::newRow("gongfa (placeholder)") << "gongfa" << true << "CharacterTab";
        QTest::newRow("inventory") << "inventory" << true << "InventoryTab";
        QTest::newRow("realm") << "realm" << true << "CharacterTab";
        QTest::newRow("map is no page") << "map" << false << "WorldTab";
        QTest::newRow("unknown") << "nowhere" << false << "WorldTab";
        QTest::newRow("empty") << "" << false << "WorldTab";
    }
    void pages_open_by_id()
    {
        QFETCH(QString, page_id);
        QFETCH(bool, opens);
        QFETCH(QString, lit_tab);
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter();
        QCOMPARE(screen->open_page(page_id), opens);
        QCOMPARE(screen->active_page(), opens ? page_id : QString("world"));
        // The page host and the game panels swap places: exactly one of them is hidden, whichever
        // way the call ends.
        QCOMPARE(screen->findChild<QWidget*>("PageHost")->isHidden(), !opens);
        QCOMPARE(screen->findChild<QWidget*>("GamePanels")->isHidden(), opens);
        for (const char* tab : {"WorldTab", "CharacterTab", "InventoryTab", "ActivitiesTab", "MarketTab"}) {
            QCOMPARE(screen->findChild<QPushButton*>(tab)->isChecked(), lit_tab == tab);
        }
        if (opens) {
            QVERIFY(screen->menu_page(page_id));
            QVERIFY(screen->findChild<QWidget*>("PageHost")->isAncestorOf(screen->menu_page(page_id)));
            QVERIFY(screen->open_page("world"));
            QVERIFY(screen->findChild<QWidget*>("PageHost")->isHidden());
            // Going back to the world keeps the page object and only deactivates it, so
            // menu_page() still finds it here.
            QVERIFY(screen->menu_page(page_id)->deactivated());
        }
    }

    void a_bottom_tab_opens_its_page()
    {
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter();
        screen->findChild<QPushButton*>("ActivitiesTab")->click();
        QCOMPARE(screen->active_page(), QString("activities"));
        // The cast proves that the real activities page was built for the id, not a placeholder.
        QVERIFY(qobject_cast<activities_page*>(screen->menu_page("activities")));
        screen->findChild<QPushButton*>("WorldTab")->click();
        QCOMPARE(screen->active_page(), QString("world"));
        QVERIFY(screen->findChild<QPushButton*>("WorldTab")->isChecked());
    }

    // The activities tab carries the red dot exactly while a sign-in waits.
    void the_activities_tab_shows_the_reward_dot()
    {
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter();
        auto* tab = screen->findChild<QPushButton*>("ActivitiesTab");
        // A missing dot and a hidden dot both count as no dot, so the tab may create it late or
        // keep it. isHidden() reads the dot's own flag and does not depend on its parents being on
        // screen.
        const auto dotted = [tab] {
            auto* dot = tab->findChild<QWidget*>(reward_dots::DOT_NAME);
            return dot != nullptr && !dot->isHidden();
        };
        int revision = 1;
        const auto sign_in = [screen, &revision](bool claimed) {
            // The counter is raised before use, so the two snapshots carry revisions 2 and 3 and
            // the second cannot pass for an old one.
            const QJsonObject game{{"revision", ++revision},
                                   {"coins", 0},
                                   {"capacity", 40},
                                   {"items", QJsonArray()},
                                   {"activities", QJsonArray{QJsonObject{{"id", "signin"}, {"claimed", claimed}}}}};
            QVERIFY(screen->state()->apply_game_snapshot(GameSnapshot::from_json(game)));
        };
        sign_in(false);
        QVERIFY(dotted());
        sign_in(true);
        QVERIFY(!dotted());
    }

    // The screen at a phone's design size with the town loaded, looked at as a picture.
    void renders_the_town_in_portrait()
    {
        PlayScreenHarness harness;
        main_game_screen* screen = harness.enter();
        // The page is shown before the wait and the frames, so the picture is taken of a screen
        // that has been laid out at its real size.
        harness.entry.page.show();
        QVERIFY(harness.wait_until_ready(screen));
        QVERIFY(harness.run_until([&] { return screen->findChild<QLabel*>("MapName")->text() == "青云镇"; }));
        harness.entry.page.step_frames(30);
        const QStringList problems = render_check::save_and_check(screen, "main_game_screen_portrait.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        const QRect world = QRect(screen->presenter()->mapTo(screen, QPoint()), screen->presenter()->size());
        // The world view fills the design width at 16:9: 720 * 9 / 16 = 405.
        QVERIFY(world.width() == 720 && world.height() == 405);
    }
};

// Supplies main() with an application object and runs the slots above. The class is defined in a
// .cpp file, so its generated moc code has to be included after it.
QTEST_MAIN(MainGameScreenTest)
#include "main_game_screen_test.moc"
