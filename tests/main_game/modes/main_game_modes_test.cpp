/*
 * Drives the play screen's trial, dungeon, arena and alchemy modes by pushing world frames and
 * checking the bars, dialogs, active page and outgoing commands that follow. Before each test init
 * builds a new harness and screen and waits for the stream to connect, because the pushed frames
 * travel over it. The push helper returns after the stream has reported a frame, so the lines
 * after it can read the state that frame left. The helper command_after covers the other
 * direction: it performs a click or signal and waits for the named command to reach the fixture
 * world.
 */
#include "main_game/modes/main_game_modes.h"
#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
#include "features/activities/activities_page.h"
#include "features/cultivation/trial_status.h"
#include "main_game/main_game_screen.h"
#include "main_game/modes/main_game_modes_rules.h"
#include "support/fixture_world.h"
#include "support/play_screen_harness.h"
#include "support/render_check.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/parts/social_presenter_hook.h"
#include "ui/text/game_outlined_label.h"
#include "world/game_world_presenter.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A social presenter whose summon popup the test opens and closes.
class PopupPresenter : public social_presenter_hook {
public:
    using social_presenter_hook::social_presenter_hook;
    // Answers from a plain flag that sends no signal, so a change to it is noticed only when this
    // is next asked.
    bool summon_open() const override { return open; }
    bool open = false;
};

// Builds the trial part of a frame. The progress stays at 2 of 9, so two calls with the same
// arguments describe the same trial and can be compared by caption.
QJsonObject thunder(int aid, bool pending = false)
{
    return {{"mode", "thunder"}, {"name", "三九天劫"}, {"resolved", 2},
            {"total", 9},        {"aid", aid},         {"pending", pending}};
}

}  // namespace

// Qt Test runs init before and cleanup after each test function and each data row, so no screen
// state carries over from one to the next.
class MainGameModesTest : public QObject {
    Q_OBJECT

    PlayScreenHarness* _harness = nullptr;
    main_game_screen* _screen = nullptr;
    // Set by the factory in init while the screen is being built. Like _screen, it is not cleared
    // by cleanup, so it may be used only inside a test.
    PopupPresenter* _popup = nullptr;

    GameWorldStream& stream() { return *_screen->presenter()->stream; }
    main_game_modes& modes() { return *_screen->findChild<main_game_modes*>(); }
    GameNoticeDialog& dialog() { return *_screen->dialog(); }
    QString title() { return dialog().findChild<QLabel*>("NoticeTitle")->text(); }

    void push(const QJsonObject& frame)
    {
        bool seen = false;
        const auto connection = connect(&stream(), &GameWorldStream::frame_received, this, [&] { seen = true; });
        _harness->world->push(frame);
        QVERIFY(_harness->run_until([&] { return seen; }));
        // The lambda writes to the local variable seen, so the connection has to end before this
        // method returns.
        disconnect(connection);
    }
    // The first command of that type the world receives while `act` runs and after.
    QJsonObject command_after(const QString& type, const std::function<void()>& act)
    {
        QJsonObject found;
        // Connected before act runs, so a command that act sends at once is caught as well. If the
        // wait runs out first, the result is an empty object, which the callers test with isEmpty.
        const auto connection =
            connect(_harness->world, &FixtureWorld::command_received, this, [&](const QJsonObject& command) {
                if (command.value("type").toString() == type) found = command;
            });
        act();
        _harness->run_until([&] { return !found.isEmpty(); });
        disconnect(connection);
        return found;
    }
    // Searches only the dialog's custom content, so it fits the modes' own dialogs, which hold a
    // button of this name there.
    QPushButton* dialog_action() { return dialog().custom_content()->findChild<QPushButton*>("DialogAction"); }
    // Opens a menu page and a dialog over it, as a player in the middle of something would.
    void busy_screen()
    {
        // With a page and a dialog both open, later checks for a hidden dialog and the world page
        // cannot pass merely because nothing was there to close.
        QVERIFY(_screen->open_page("character"));
        dialog().open_notice("提示", "正在看");
        QVERIFY(dialog().shown());
    }

private Q_SLOTS:
    void init()
    {
        _harness = new PlayScreenHarness;
        main_game_parts parts = main_game_parts::standard();
        // The factory must be in place before enter is given the parts. Assigning inside the
        // lambda keeps a pointer to the very presenter the screen received.
        parts.social_presenter = [this](QObject* parent) { return _popup = new PopupPresenter(parent); };
        _screen = _harness->enter({}, parts);
        _harness->entry.page.show();
        QVERIFY(_harness->wait_until_ready(_screen));
        QVERIFY(_harness->run_until([this] { return stream().connected(); }));
    }
    void cleanup()
    {
        delete _harness;
        _harness = nullptr;
    }

    void a_trial_clears_the_screen_and_shows_its_bar()
    {
        busy_screen();
        push({{"trial", thunder(1)}});
        QVERIFY(!dialog().shown());
        QCOMPARE(_screen->active_page(), QString("world"));
        QVERIFY(modes().trial_bar()->isVisible());
        // Compares with the caption made from the same fields, so this checks that the trial
        // reached the label and leaves the wording to trial_status.
        QCOMPARE(modes().trial_label()->text(), trial_status::caption(thunder(1)));
        QVERIFY(modes().trial_bar()->geometry().width() == main_game_modes::TRIAL_BAR_WIDTH);
        // A frame without a trial key means that no trial is running, so the bar has to go.
        push({});
        QVERIFY(!modes().trial_bar()->isVisible());
    }

    void the_pill_shows_only_for_a_thunder_trial_with_aid_that_is_not_pending_data()
    {
        // The first row meets all the conditions and each later row breaks one: aid is 0, pending
        // is true, or the mode is not thunder.
        QTest::addColumn<QJsonObject>("trial");
        QTest::addColumn<bool>("pill");
        QTest::newRow("thunder with aid") << thunder(1) << true;
        QTest::newRow("thunder without aid") << thunder(0) << false;
        QTest::newRow("thunder settling") << thunder(2, true) << false;
        QTest::newRow("foundation") << QJsonObject{{"mode", "foundation"}, {"aid", 3}} << false;
    }
    void the_pill_shows_only_for_a_thunder_trial_with_aid_that_is_not_pending()
    {
        QFETCH(QJsonObject, trial);
        QFETCH(bool, pill);
        push({{"trial", trial}});
        // isVisible also depends on the parent widgets, so the true row relies on init having
        // shown the harness page.
        QCOMPARE(modes().trial_pill()->isVisible(), pill);
    }

    void the_trial_bar_renders_inside_the_battle_view()
    {
        push({{"trial", thunder(1)}});
        QWidget* frame = _screen->findChild<QWidget*>("BattleFrame");
        const QRect bar(modes().trial_bar()->mapTo(frame, QPoint()), modes().trial_bar()->size());
        QVERIFY(frame->rect().contains(bar));
        for (QWidget* part : {static_cast<QWidget*>(modes().trial_label()), static_cast<QWidget*>(modes().trial_pill()),
                              static_cast<QWidget*>(modes().trial_abort())}) {
            // A part's geometry is relative to its parent, so comparing it with the bar's own
            // rectangle is right only for direct children of the bar.
            QVERIFY(part->width() > 0 && modes().trial_bar()->rect().contains(part->geometry()));
        }
        // The layers fit their masks to the bar at the next turn of the event loop.
        QCoreApplication::processEvents();
        QCOMPARE(render_check::save_and_check(_screen, "main_game_modes_trial_bar.png"), QStringList());
        emit modes().arena_hud()->action_requested("arena_exit");
        int frames = 0;
        // The condition counts its own calls and first holds on the fourth, when frames reaches 4,
        // which lets the screen run on before the second picture.
        QVERIFY(_harness->run_until([&] { return ++frames > 3; }));
        QCOMPARE(render_check::save_and_check(_screen, "main_game_modes_arena_exit.png"), QStringList());
    }

    void the_pill_and_the_abort_send_their_commands()
    {
        push({{"trial", thunder(1)}});
        QVERIFY(!command_after("trial_pill", [this] { modes().trial_pill()->click(); }).isEmpty());
        // The abort takes two steps where the pill takes one: the button opens a confirmation, and
        // the action button in it sends the command and closes the dialog.
        modes().trial_abort()->click();
        QVERIFY(dialog().shown());
        QCOMPARE(title(), QString("放弃渡劫"));
        QVERIFY(!command_after("trial_abort", [this] { dialog_action()->click(); }).isEmpty());
        QVERIFY(!dialog().shown());
    }

    void a_dungeon_clears_the_screen_and_its_leave_warning_follows_the_leader()
    {
        busy_screen();
        push({{"dungeon", QJsonObject{{"leader", stream().self_id()}}}});
        QVERIFY(!dialog().shown());
        QCOMPARE(_screen->active_page(), QString("world"));
        QCOMPARE(modes().dungeon_hud()->status().value("leader").toString(), stream().self_id());
        emit modes().dungeon_hud()->exit_requested();
        QCOMPARE(title(), QString("离开副本"));
        QVERIFY(dialog().custom_content()->findChild<QLabel*>()->text().startsWith("你是队长"));
        QVERIFY(!command_after("dungeon_exit", [this] { dialog_action()->click(); }).isEmpty());
        // Only the leader changes here. The text is chosen again at the next exit request, so it
        // must now be the member's warning.
        push({{"dungeon", QJsonObject{{"leader", "player:someone_else"}}}});
        emit modes().dungeon_hud()->exit_requested();
        QCOMPARE(dialog().custom_content()->findChild<QLabel*>()->text(), QString(main_game_modes_rules::MEMBER_EXIT));
    }

    void a_match_result_shows_once_per_id()
    {
        push({{"arena", QJsonObject{{"phase", "fighting"}, {"id", "m1"}}}});
        QCOMPARE(_screen->state()->arena.value("phase").toString(), QString("fighting"));
        const QJsonObject finished{
            {"phase", "finished"}, {"id", "m1"},           {"result", "胜利"}, {"opponent", "乙"},
            {"points", 12},        {"weekly_points", 300}, {"rank", 5}};
        push({{"arena", finished}});
        QCOMPARE(title(), QString("竞技结果"));
        const QString text = dialog().custom_content()->findChild<QLabel*>()->text();
        QVERIFY(text.contains("对手：乙"));
        // The 12 and the 300 come from the points and weekly_points fields; the frame holds no
        // 1000, so that limit is supplied on the client side.
        QVERIFY(text.contains("竞技积分 +12 · 本周 300 / 1000"));
        QVERIFY(text.contains("当前排名：5"));
        // Closed by hand so that the two repeated frames below would have to open it again to fail
        // the check.
        dialog().close_notice();
        push({{"arena", finished}});
        push({{"arena", finished}});
        QVERIFY(!dialog().shown());
        // Everything but the id stays equal, so a dialog for m2 shows that the id alone decides
        // whether a result is new.
        QJsonObject next = finished;
        next.insert("id", "m2");
        push({{"arena", next}});
        QVERIFY(dialog().shown());
        QVERIFY(!command_after("arena_exit", [this] { dialog_action()->click(); }).isEmpty());
    }

    void a_won_challenge_reports_the_swapped_rank_over_the_arena_hub()
    {
        busy_screen();
        push({{"arena", QJsonObject{{"phase", "fighting"}, {"mode", "challenge"}, {"id", "c1"}}}});
        QVERIFY(!dialog().shown());
        QCOMPARE(_screen->state()->arena_mode, QString("challenge"));
        // A challenge ends in the phase "result", whereas the ordinary match in the test above
        // ends in "finished". Here the activities page is opened as well, beneath the dialog.
        push({{"arena", QJsonObject{{"phase", "result"},
                                    {"mode", "challenge"},
                                    {"id", "c1"},
                                    {"result", "胜利"},
                                    {"opponent", "乙"},
                                    {"reason", "击败对手"},
                                    {"rank", 3}}}});
        QCOMPARE(_screen->active_page(), QString("activities"));
        auto* hub = qobject_cast<activities_page*>(_screen->menu_page("activities"));
        QVERIFY(hub && hub->arena_hub());
        QCOMPARE(title(), QString("排名挑战结果"));
        QCOMPARE(dialog().custom_content()->findChild<QLabel*>("ChallengeHeadline")->text(), QString("挑战胜利"));
        const QString body = dialog().custom_content()->findChild<QLabel*>("ChallengeBody")->text();
        // Rank 3 in the frame becomes 第3名, with the note on swapped places added for a won
        // challenge.
        QVERIFY(body.contains("当前排名：第3名（与对手交换名次）"));
        QVERIFY(body.contains("对手：乙\n击败对手"));
    }

    void giving_up_a_live_match_is_confirmed_first()
    {
        push({{"arena", QJsonObject{{"phase", "fighting"}, {"id", "m1"}}}});
        emit modes().arena_hud()->action_requested("arena_exit");
        QCOMPARE(title(), QString("离开论剑台"));
        QVERIFY(!command_after("arena_exit", [this] { dialog_action()->click(); }).isEmpty());
        // The phase decides the path: a fighting match asks first, while a settling one sends
        // arena_exit straight from the signal and leaves no dialog open.
        push({{"arena", QJsonObject{{"phase", "settling"}, {"id", "m1"}}}});
        QVERIFY(!command_after("arena_exit", [this] {
                     emit modes().arena_hud()->action_requested("arena_exit");
                 }).isEmpty());
        QVERIFY(!dialog().shown());
    }

    // The summon popup closes the gate: the alchemy page waits for it, then opens at once.
    void brewing_waits_behind_the_summon_popup()
    {
        _popup->open = true;
        const QJsonObject brewing{{"recipe", "pill_a"}, {"slider", 40}};
        push({{"alchemy", brewing}});
        // The opening is held back but remembered: the pending flag is set while the world page
        // stays active.
        QVERIFY(modes().alchemy_open_pending());
        QCOMPARE(_screen->active_page(), QString("world"));
        push({{"alchemy", brewing}});
        QCOMPARE(_screen->active_page(), QString("world"));
        _popup->open = false;
        // The flag alone announces nothing, so it is this frame that finds the gate open, shows
        // the page and clears the pending mark.
        push({{"alchemy", brewing}});
        QCOMPARE(_screen->active_page(), QString("alchemy"));
        QVERIFY(!modes().alchemy_open_pending());
        push({});
        QVERIFY(!modes().alchemy_open_pending());
    }
};

// Supplies a main with a QApplication, which widgets need. The moc include after it is required
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(MainGameModesTest)
#include "main_game_modes_test.moc"
