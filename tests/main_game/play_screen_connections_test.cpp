/*
 * Starts an action at one end of the play screen, such as a click, a HUD signal or a server
 * message, and reads its effect at the other end. Each test builds its own ConnectionsBench, which
 * puts recording doubles into the screen's parts before the screen is entered, and then connects
 * the world. World frames go through the bench's push, which waits for the stream, while social
 * messages go straight to the fixture world and are awaited by their effect. Tests in landscape
 * connect first and turn the screen afterwards.
 */
#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
#include "hud/combat/world_announcement.h"
#include "hud/exploration/exploration_sheet.h"
#include "main_game/chat/main_game_chat_links.h"
#include "main_game/hud/combat_hud_layer.h"
#include "main_game/hud/exploration_side_sheet.h"
#include "main_game/main_game_dialogs.h"
#include "main_game/main_game_focus.h"
#include "main_game/main_game_input.h"
#include "main_game/main_game_screen.h"
#include "main_game/modes/main_game_modes.h"
#include "support/fixture_world.h"
#include "support/play_screen_harness.h"
#include "support/recording_landscape_hud.h"
#include "support/render_check.h"
#include "support/temporary_user_data.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/parts/quest_presenter_hook.h"
#include "ui/parts/tutorial_guide_hook.h"
#include "ui/screens/game_main_window.h"
#include "ui/text/chat_text_view.h"
#include "world/game_world_presenter.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// The play screen's pieces reach each other: the mode strips stand where the HUD says and keep
// the stick from starting under them, links in the landscape chat reach the link handler, the
// quest feature and button open the quest dialog once, the focus ring follows the party page
// and the mailbox asks for its hint.
namespace {

// A landscape HUD that names its own place for the info strips, away from the portrait one.
class InfoHud : public RecordingLandscapeHud {
public:
    using RecordingLandscapeHud::RecordingLandscapeHud;
    // Given in this HUD's own coordinates. The strips have a different parent, so the test maps
    // both sides to global coordinates before comparing them.
    static constexpr QPoint INFO{300, 180};
    QPoint info_position() const override { return INFO; }
    // Keeps the function itself and not a list of areas, so each call gives the areas of that
    // moment. The strip test depends on this when the dungeon ends.
    void set_touch_exclusions(std::function<QList<QRectF>()> given) override { exclusions = std::move(given); }
    // Empty until the screen hands one over. Calling an empty std::function throws, so a test has
    // to check it before the first call.
    std::function<QList<QRectF>()> exclusions;
};

// Counts the requests instead of opening a dialog, so one press that arrived by two routes would
// show up as 2.
class CountingQuests : public quest_presenter_hook {
public:
    using quest_presenter_hook::quest_presenter_hook;
    void open() override { ++opened; }
    int opened = 0;
};

// Keeps the topics in order with repeats, so a hint asked for twice would appear as two entries.
class TopicGuide : public tutorial_guide_hook {
public:
    using tutorial_guide_hook::tutorial_guide_hook;
    void explain(const QString& topic) override { topics << topic; }
    QStringList topics;
};

// One party entry of a social message. The id doubles as the name, and only the id and the leader
// flag differ between members.
QJsonObject member(const QString& id, bool leader)
{
    return {{"id", id},      {"name", id},     {"realm", "练气"}, {"hp", 100},
            {"max_hp", 100}, {"online", true}, {"leader", leader}};
}

// The part factories capture this, so a bench has to stay at the address where it was built.
struct ConnectionsBench {
    // recording_hud: a landscape HUD that records, else the real one.
    explicit ConnectionsBench(bool recording_hud = true)
    {
        main_game_parts parts = main_game_parts::standard();
        // With false, the factory from standard() stays in place and hud remains null, so tests
        // that use hud need the default argument.
        if (recording_hud) {
            parts.landscape_hud = [this](QWidget* parent) { return hud = new InfoHud(parent); };
        }
        parts.quest_presenter = [this](QObject* parent) { return quests = new CountingQuests(parent); };
        parts.tutorial_guide = [this](QObject* parent) { return guide = new TopicGuide(parent); };
        screen = harness.enter({}, parts);
        screen->input()->set_window(&window);
        harness.entry.page.show();
    }

    // The second wait starts only after the first has succeeded, so the stream is not looked up
    // before the screen is ready.
    bool connect_world()
    {
        return harness.wait_until_ready(screen) &&
               harness.run_until([this] { return screen->presenter()->stream->connected(); });
    }
    // Reports a timeout through its result, so that the caller's QVERIFY ends the test; a QVERIFY
    // in here would leave only this method.
    bool push(const QJsonObject& frame)
    {
        bool seen = false;
        const auto connection =
            QObject::connect(screen->presenter()->stream, &GameWorldStream::frame_received, [&] { seen = true; });
        harness.world->push(frame);
        const bool done = harness.run_until([&] { return seen; });
        // Cut after success and timeout alike, because the lambda refers to the local variable
        // seen.
        QObject::disconnect(connection);
        return done;
    }
    void enter_landscape()
    {
        screen->input()->enter_fullscreen();
        // The input works on the bench's own window while the screen sits in the harness page, so
        // the page has to be given its landscape size separately.
        harness.entry.page.resize(PageHarness::LANDSCAPE);
    }
    main_game_modes& modes() const { return *screen->findChild<main_game_modes*>(); }
    QString dialog_title() const { return screen->dialog()->findChild<QLabel*>("NoticeTitle")->text(); }
    bool in_ring(const char* name) const
    {
        // Asks for the ring anew on each call, so one bench can be checked before and after the
        // buttons change.
        return screen->dialogs()->focus()->ring().contains(screen->findChild<QWidget*>(name));
    }

    // The screen's input holds this window's address. Members are destroyed in reverse order, so
    // standing before the harness keeps the window alive while the harness is torn down.
    GameMainWindow window;
    PlayScreenHarness harness;
    InfoHud* hud = nullptr;
    CountingQuests* quests = nullptr;
    TopicGuide* guide = nullptr;
    main_game_screen* screen = nullptr;
};

}  // namespace

// The temporary user data belongs to the test object and is shared by all its tests, while each
// test builds its own bench.
class PlayScreenConnectionsTest : public QObject {
    Q_OBJECT

    TemporaryUserData _user_data;

private Q_SLOTS:
    // Both strips stand at the landscape HUD's info position in landscape mode and go back to
    // the portrait place when it ends.
    void the_mode_strips_follow_the_info_position()
    {
        ConnectionsBench bench;
        QVERIFY(bench.connect_world());
        // Carries both modes, so one push brings up both strips. The same frame is sent again
        // after each change of orientation, before the positions are read.
        const QJsonObject frame{{"dungeon", QJsonObject{{"leader", "someone"}}},
                                {"arena", QJsonObject{{"phase", "queued"}, {"id", "q1"}}}};
        QVERIFY(bench.push(frame));
        main_game_modes_strip* dungeon = bench.modes().dungeon_hud();
        main_game_modes_strip* arena = bench.modes().arena_hud();
        QVERIFY(dungeon && arena);
        // With the combat HUD as parent, pos() is relative to it, which is what makes the
        // comparison with PORTRAIT_INFO at the end meaningful.
        QCOMPARE(dungeon->parentWidget(), static_cast<QWidget*>(bench.screen->combat_hud()));
        QCOMPARE(arena->parentWidget(), static_cast<QWidget*>(bench.screen->combat_hud()));
        bench.enter_landscape();
        QVERIFY(bench.screen->landscape());
        QVERIFY(bench.push(frame));
        const QPoint landscape_place = bench.hud->mapToGlobal(InfoHud::INFO);
        QCOMPARE(dungeon->mapToGlobal(QPoint()), landscape_place);
        QCOMPARE(arena->mapToGlobal(QPoint()), landscape_place);
        // The exclusions are given in window coordinates, so the strip's corner is mapped to its
        // window before the rectangle is looked up.
        const QRectF dungeon_area(dungeon->mapTo(dungeon->window(), QPointF()), QSizeF(dungeon->size()));
        QVERIFY(bench.hud->exclusions && bench.hud->exclusions().contains(dungeon_area));
        // Without a dungeon key the dungeon is over, and its area must leave the exclusions, or
        // the stick would stay blocked where no strip stands.
        QVERIFY(bench.push({{"arena", frame.value("arena")}}));
        QVERIFY(!bench.hud->exclusions().contains(dungeon_area));
        // The page keeps its landscape size here. Leaving fullscreen and receiving one more frame
        // is enough to bring the strips back.
        bench.screen->input()->leave_fullscreen();
        QVERIFY(bench.push(frame));
        QCOMPARE(dungeon->pos(), combat_hud_layer::PORTRAIT_INFO);
        QCOMPARE(arena->pos(), combat_hud_layer::PORTRAIT_INFO);
    }

    // Under the real landscape HUD the strip stands below the character panel, inside the
    // battle view, over the world.
    void the_dungeon_strip_renders_in_landscape()
    {
        ConnectionsBench bench(false);
        QVERIFY(bench.connect_world());
        bench.enter_landscape();
        QVERIFY(bench.screen->landscape());
        const QJsonObject dungeon{{"leader", "someone"}, {"remaining", 7}, {"total", 12},
                                  {"seconds", 95},       {"phase", 2},     {"mechanic", "毒雾扩散"}};
        QVERIFY(bench.push({{"dungeon", dungeon}}));
        QVERIFY(bench.push({{"dungeon", dungeon}}));
        main_game_modes_strip* strip = bench.modes().dungeon_hud();
        QVERIFY(strip->isVisible());
        QWidget* frame = bench.screen->findChild<QWidget*>("BattleFrame");
        const QRect area(strip->mapTo(frame, QPoint()), strip->size());
        QVERIFY2(frame->rect().contains(area),
                 qPrintable(
                     QString("strip at %1,%2 %3x%4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())));
        // Being inside the frame is not enough: a strip left at its portrait place might pass that
        // check too.
        QVERIFY(strip->pos() != combat_hud_layer::PORTRAIT_INFO);
        const QStringList problems =
            render_check::save_and_check(bench.harness.entry.page.host(), "play_landscape_dungeon_strip.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
    }

    // The strips' own buttons, not only their signals, reach the confirmations.
    void the_strip_buttons_ask_before_leaving_data()
    {
        // A row holds the frame that brings up the strip, the object name of its button and the
        // expected dialog title. The arena row uses a fighting match, since a settling one leaves
        // without a question.
        QTest::addColumn<QJsonObject>("frame");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::newRow("dungeon") << QJsonObject{{"dungeon", QJsonObject{{"leader", "someone"}}}} << "DungeonLeave"
                                 << main_game_modes::DUNGEON_EXIT;
        QTest::newRow("arena match") << QJsonObject{{"arena", QJsonObject{{"phase", "fighting"}, {"id", "m1"}}}}
                                     << "ArenaLeave" << main_game_modes::ARENA_EXIT_TITLE;
    }
    void the_strip_buttons_ask_before_leaving()
    {
        QFETCH(QJsonObject, frame);
        QFETCH(QString, button);
        QFETCH(QString, title);
        ConnectionsBench bench;
        QVERIFY(bench.connect_world());
        QVERIFY(bench.push(frame));
        auto* pressed = bench.screen->findChild<QPushButton*>(button);
        // click() works on a hidden button too, so visibility is checked separately to prove that
        // a player could press it.
        QVERIFY(pressed && pressed->isVisible());
        pressed->click();
        QVERIFY(bench.screen->dialog()->shown());
        QCOMPARE(bench.dialog_title(), title);
    }

    // A link tapped in the landscape chat is handled like one in the portrait chat log.
    void a_link_in_the_side_sheet_chat_reaches_the_link_handler()
    {
        ConnectionsBench bench;
        QVERIFY(bench.connect_world());
        bench.enter_landscape();
        Q_EMIT bench.hud->chat_expanded();
        auto* side = qobject_cast<exploration_side_sheet*>(bench.screen->side_sheet());
        QVERIFY(side);
        QCOMPARE(side->kind(), QString("chat"));
        // Drops earlier toasts, because the comparison below expects a list with exactly one
        // entry.
        bench.harness.entry.tips->clear();
        // The link names an entry that cannot be found, so the stale-entry toast is the sign that
        // the handler received it.
        Q_EMIT side->sheet()->history()->link_activated("entry:gone");
        QCOMPARE(bench.harness.entry.toasts(), QStringList{main_game_chat_links::STALE_ENTRY});
    }

    // Without a current guide quest, the portrait button and the landscape tracker both open
    // the quest dialog, once per press.
    void the_quest_button_and_the_quest_feature_open_the_quest_dialog_once()
    {
        ConnectionsBench bench;
        QVERIFY(bench.connect_world());
        bench.screen->findChild<QPushButton*>("QuestButton")->click();
        // The count runs on through the test: 1 after the portrait button, 2 after the landscape
        // feature. A press handled twice would already give 2 here.
        QCOMPARE(bench.quests->opened, 1);
        bench.enter_landscape();
        Q_EMIT bench.hud->feature_requested("quest");
        QCOMPARE(bench.quests->opened, 2);
    }

    // Joining and leaving a party swaps the buttons of the party page; the ring walks the
    // buttons that show now.
    void the_focus_ring_follows_the_party_page()
    {
        ConnectionsBench bench;
        QVERIFY(bench.connect_world());
        // The screen's buttons are touch-first; a keyboard build lets them take the focus.
        for (const char* name : {"CreateTeamButton", "PartyFollowButton"}) {
            bench.screen->findChild<QPushButton*>(name)->setFocusPolicy(Qt::StrongFocus);
        }
        bench.screen->findChild<QPushButton*>("TeamTab")->click();
        QVERIFY(bench.in_ring("CreateTeamButton"));
        GamePlayerState& state = *bench.screen->state();
        // The player is a plain member under another leader, the case in which the follow button
        // is expected in the ring.
        const QJsonArray party{member("leader_1", true), member(state.character_id, false)};
        bench.harness.world->push_social({{"party", party}, {"recruiting", false}});
        // push_social does not wait for delivery, so the test waits until the state holds both
        // members before it looks at the ring.
        QVERIFY(bench.harness.run_until([&] { return state.get_party_members().size() == 2; }));
        QVERIFY(bench.in_ring("PartyFollowButton"));
        QVERIFY(!bench.in_ring("CreateTeamButton"));
        // An empty party array means that the player has left, which must swap the two buttons
        // back.
        bench.harness.world->push_social({{"party", QJsonArray()}, {"recruiting", false}});
        QVERIFY(bench.harness.run_until([&] { return state.get_party_members().isEmpty(); }));
        QVERIFY(bench.in_ring("CreateTeamButton"));
        QVERIFY(!bench.in_ring("PartyFollowButton"));
    }

    // A server announcement sent through the world stream scrolls across the battle view; a
    // system notice of the chat shows on the system page.
    void a_server_announcement_reaches_the_marquee_and_the_system_page()
    {
        ConnectionsBench bench;
        QVERIFY(bench.connect_world());
        world_announcement* marquee = bench.screen->combat_hud()->marquee();
        bench.harness.world->push_social(
            {{"announcement", QJsonObject{{"id", "a1"}, {"text", "天降祥瑞，全服修炼加速"}, {"category", "system"}}}});
        QVERIFY(bench.harness.run_until([&] { return marquee->active(); }));
        QCOMPARE(marquee->current_id(), QString("a1"));
        QVERIFY(marquee->message_text().contains("天降祥瑞"));
        // isVisibleTo looks only at the widgets between the marquee and the screen, so it does not
        // matter whether the screen itself is showing.
        QVERIFY(marquee->isVisibleTo(bench.screen));
        // This notice comes under the chat key with the system channel, not under announcement,
        // and so its place is the log.
        bench.harness.world->push_social({{"chat", QJsonObject{{"channel", "system"},
                                                               {"kind", "announcement"},
                                                               {"category", "system"},
                                                               {"message", "今晚八点开启宗门大比"},
                                                               {"id", "n1"}}}});
        // The log can be found by name and read as text while its page is hidden, so the test does
        // not have to open that page.
        auto* log = bench.screen->findChild<chat_text_view*>("SystemLog");
        QVERIFY(bench.harness.run_until([&] { return log->toPlainText().contains("今晚八点开启宗门大比"); }));
    }

    void the_mailbox_asks_for_its_hint()
    {
        ConnectionsBench bench;
        QVERIFY(bench.connect_world());
        // Drops topics asked for while the screen was being entered, so that the list compared
        // below holds only what the click caused.
        bench.guide->topics.clear();
        bench.screen->findChild<QPushButton*>("MailButton")->click();
        QVERIFY(bench.screen->dialog()->shown());
        QCOMPARE(bench.guide->topics, QStringList{"mail"});
    }
};

QTEST_MAIN(PlayScreenConnectionsTest)
#include "play_screen_connections_test.moc"
