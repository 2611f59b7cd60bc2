/*
 * Drives a whole play screen through Qt Test and checks what chat links, marquee items, game
 * snapshots, breakthrough results, the GM ball and treasure results make it show. Each test
 * function gets a fresh harness and screen from init(), which waits until the screen is ready
 * before anything is sent. Input goes in as emitted signals or as JSON given to the player state.
 * Results are read back from the shared notice dialog, the toast list and signal spies. Since the
 * dialog and toasts carry over from one step to the next, tests that make several taps call
 * reset() between them.
 */
#include "main_game/chat/main_game_chat_links.h"
#include "client/game_client_session.h"
#include "client/state/game_player_state.h"
#include "core/checked_number.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "data/game_snapshot.h"
#include "features/admin/gm_ball.h"
#include "features/admin/gm_panel.h"
#include "features/cultivation/breakthrough_banner.h"
#include "features/cultivation/breakthrough_compare.h"
#include "features/inventory/item_detail_view.h"
#include "features/social/boss_report_panel.h"
#include "features/social/public_profile.h"
#include "features/treasure/treasure_hud.h"
#include "hud/combat/world_announcement.h"
#include "hud/exploration/game_exploration_controls.h"
#include "main_game/hud/combat_hud_layer.h"
#include "main_game/hud/landscape_exploration_hud.h"
#include "main_game/main_game_input.h"
#include "main_game/main_game_screen.h"
#include "main_game/modes/main_game_modes_progress.h"
#include "support/api_harness.h"
#include "support/play_screen_harness.h"
#include "support/render_check.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/text/chat_text_view.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Builds one entry of a snapshot's "unlocks" array; the realm is the same for each entry, so only
// the unlocked flag sets two snapshots apart.
QJsonObject unlock(const char* id, const char* name, bool unlocked)
{
    return {{"id", id}, {"name", name}, {"realm", "筑基"}, {"unlocked", unlocked}};
}

}  // namespace

class MainGameChatLinksTest : public QObject {
    Q_OBJECT

    PlayScreenHarness* _harness = nullptr;
    // Obtained from _harness->enter() in init(), so it belongs to the current test only and must
    // not be used once cleanup() has deleted the harness.
    main_game_screen* _screen = nullptr;

    GamePlayerState& state() { return *_screen->state(); }
    GameNoticeDialog& dialog() { return *_screen->dialog(); }
    // Finds the label by object name, so renaming "NoticeTitle" breaks the tests that read a
    // title.
    QString title() { return dialog().findChild<QLabel*>("NoticeTitle")->text(); }
    // Emits the log's own signal instead of clicking rendered text, so the handler receives the
    // link exactly as written here, percent escapes included.
    void tap(const QString& value) { emit _screen->findChild<chat_text_view*>("ChatLog")->link_activated(value); }
    // Builds the next snapshot from the current one, so fields a test does not mention keep their
    // values. A QVERIFY failing in here is recorded but returns only from this helper; the calling
    // test goes on.
    void apply_game(const QJsonObject& changes)
    {
        QJsonObject game = state().game.to_json();
        // Each snapshot gets a revision one above the last, for instance 4 becomes 5, so it counts
        // as newer than the state it replaces.
        game.insert("revision", checked_number::whole_of(game.value("revision")) + 1);
        // Defaults go in only where a field is absent, so coins set by an earlier call survive.
        for (const char* key : {"coins", "capacity"}) {
            if (!game.contains(key)) game.insert(key, 0);
        }
        if (!game.value("items").isArray()) game.insert("items", QJsonArray());
        // The test's changes go in last and therefore win over the defaults and even over the
        // raised revision.
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            game.insert(it.key(), it.value());
        }
        QVERIFY(state().apply_game_snapshot(GameSnapshot::from_json(game)));
    }
    // Clears dialog and toasts so that the next check sees only the next tap. Signal spies are not
    // touched; a test that needs an empty one clears it itself.
    void reset()
    {
        dialog().close_notice();
        _harness->entry.tips->clear();
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and cleanup() after it, also when the test
    // failed, so no state passes between tests.
    void init()
    {
        _harness = new PlayScreenHarness;
        _screen = _harness->enter();
        _harness->entry.page.show();
        QVERIFY(_harness->wait_until_ready(_screen));
    }
    void cleanup()
    {
        delete _harness;
        _harness = nullptr;
    }

    // Feeds five chat records in, then taps their links by entry id. The record behind the id
    // decides the outcome: item card, party request, boss report, teleport request or a stale
    // toast.
    void chat_links_open_what_they_name()
    {
        const QJsonObject item{{"id", "i1"}, {"name", "青锋剑"}, {"quality", "rare"}};
        state().receive_chat(
            {{"channel", "world"}, {"id", "e/item"}, {"name", "甲"}, {"message", "看"}, {"item", item}});
        state().receive_chat({{"channel", "world"},
                              {"id", "e2"},
                              {"name", "甲"},
                              {"message", "组队"},
                              {"link", QJsonObject{{"party_id", "p7"}, {"recruit_id", "r1"}}}});
        state().receive_chat({{"channel", "world"},
                              {"id", "e3"},
                              {"name", "甲"},
                              {"message", "战报"},
                              {"link", QJsonObject{{"report_id", "b9"}}}});
        state().receive_chat({{"channel", "world"},
                              {"id", "e4"},
                              {"name", "甲"},
                              {"message", "首领"},
                              {"link", QJsonObject{{"map_id", "forest"}, {"boss_id", "wolf"}}}});
        // This item has an id but no name, and its link is expected to be handled like one whose
        // entry does not exist.
        state().receive_chat({{"channel", "world"},
                              {"id", "e5"},
                              {"name", "甲"},
                              {"message", "坏"},
                              {"item", QJsonObject{{"id", "i1"}}}});
        // Created after the records are received, so it holds only what the taps request.
        QSignalSpy social(&state(), &GamePlayerState::social_requested);

        // The entry id "e/item" contains a slash, which the link carries as %2F; the lookup works
        // only if the id is decoded first.
        tap("entry:e%2Fitem");
        QCOMPARE(title(), QString("物品详情"));
        auto* card = qobject_cast<item_detail_view*>(dialog().custom_content());
        QVERIFY(card && card->read_only);
        // Compares the complete JSON object, so the card has to show the item from the chat record
        // without adding or dropping fields.
        QCOMPARE(card->item, item);
        // Shown as it came: compared with nothing worn, following no bag.
        QVERIFY(!card->catalog);
        reset();

        tap("entry:e2");
        QCOMPARE(_harness->entry.toasts(), QStringList{"正在申请加入队伍…"});
        // The recruit_id of the link travels as "ability" in the request, and party_id as
        // "target_id". takeFirst also removes the request from the spy.
        QCOMPARE(social.takeFirst().first().toJsonObject(),
                 (QJsonObject{{"type", "party_join"}, {"target_id", "p7"}, {"ability", "r1"}}));
        reset();

        tap("entry:e3");
        QCOMPARE(title(), QString(boss_report_panel::TITLE));
        QCOMPARE(qobject_cast<boss_report_panel*>(dialog().custom_content())->report_id, QString("b9"));
        reset();

        tap("entry:e4");
        // takeLast reads the newest request, so the check does not depend on whether opening the
        // report before it requested something too.
        QCOMPARE(social.takeLast().first().toJsonObject(),
                 (QJsonObject{{"type", "boss_teleport"}, {"map_id", "forest"}, {"target_id", "wolf"}}));
        QVERIFY(!dialog().shown());

        // A malformed entry and an unknown id end the same way: one toast and no dialog.
        for (const char* stale : {"entry:e5", "entry:gone"}) {
            reset();
            tap(stale);
            QCOMPARE(_harness->entry.toasts(), QStringList{main_game_chat_links::STALE_ENTRY});
            QVERIFY(!dialog().shown());
        }
        reset();
        // Emptied so that the final check counts only requests caused by the next tap.
        social.clear();
        // A link with neither the "entry:" nor the "player:" prefix is ignored silently, without
        // even the stale toast.
        tap("https://example.com/");
        QVERIFY(_harness->entry.toasts().isEmpty());
        QVERIFY(!dialog().shown());
        QVERIFY(social.isEmpty());
    }

    void a_player_link_opens_the_profile_and_hostile_ids_only_a_toast()
    {
        // The escapes are UTF-8 bytes: %E6%9D%8E is 李, %20 a space and %E5%9B%9B is 四, giving the
        // id "李 四" expected below.
        tap("player:%E6%9D%8E%20%E5%9B%9B");
        QCOMPARE(title(), QString("玩家详情"));
        auto* profile = qobject_cast<public_profile*>(dialog().custom_content());
        QVERIFY(profile);
        QCOMPARE(profile->target_id, QString("李 四"));
        QCOMPARE(profile->session, static_cast<GameProfileApi*>(_screen->session()));
        // These ids are refused after decoding: "..%2F..%2Fadmin" turns into "../../admin", %0A
        // into a line break and %3F into a question mark. Bare dots and an empty id are refused as
        // well.
        for (const char* hostile : {"player:..%2F..%2Fadmin", "player:..", "player:a%0Ab", "player:a%3Fx", "player:"}) {
            reset();
            tap(hostile);
            QVERIFY2(!dialog().shown(), hostile);
            QCOMPARE(_harness->entry.toasts(), QStringList{main_game_chat_links::STALE_PLAYER});
        }
    }

    void links_wait_for_the_gate()
    {
        // An open notice closes the gate. The stale link below would otherwise raise a toast, so
        // an empty toast list shows that the tap was dropped before its entry was looked up.
        dialog().open_notice("提示", "正在看");
        tap("entry:gone");
        QVERIFY(_harness->entry.toasts().isEmpty());
        emit _screen->combat_hud()->marquee()->item_clicked({{"id", "i2"}, {"name", "玉佩"}});
        // The first notice is still in place, so the marquee click did not replace it.
        QCOMPARE(title(), QString("提示"));
        dialog().close_notice();
        // With the gate open again, an empty item still opens nothing; the same click with a real
        // item then does.
        emit _screen->combat_hud()->marquee()->item_clicked({});
        QVERIFY(!dialog().shown());
        emit _screen->combat_hud()->marquee()->item_clicked({{"id", "i2"}, {"name", "玉佩"}});
        QCOMPARE(title(), QString("物品详情"));
    }

    void no_unlock_tip_on_the_first_snapshot_and_two_names_joined_later()
    {
        // Sets the baseline: 坊市 is already unlocked here, yet no tip may appear for it.
        apply_game({{"unlocks", QJsonArray{unlock("alchemy", "炼丹", false), unlock("sect", "宗门", false),
                                           unlock("market", "坊市", true)}},
                    {"coins", 11}});
        QVERIFY(_harness->entry.toasts().isEmpty());
        // Two entries go from locked to unlocked and 坊市 stays unlocked, so one toast names just
        // the two that changed.
        apply_game({{"unlocks", QJsonArray{unlock("alchemy", "炼丹", true), unlock("sect", "宗门", true),
                                           unlock("market", "坊市", true)}}});
        QCOMPARE(_harness->entry.toasts(), QStringList{"新功能开放：炼丹、宗门"});
    }

    void a_rise_shows_the_banner_then_the_card_a_second_later()
    {
        // Puts the player at stage 2, the state from which the later success rises to stage 3.
        apply_game({{"cultivation", QJsonObject{{"stage", 2}, {"insight", 10}, {"next_skill_points", 3}}}});
        QSignalSpy intents(&state(), &GamePlayerState::game_requested);
        // A failed attempt plays the banner too, but it must not queue the comparison card.
        emit state().social_received({{"breakthrough", QJsonObject{{"status", "failure"}, {"stage", 2}}}});
        auto* progress = _screen->findChild<main_game_modes_progress*>();
        QVERIFY(progress->banner()->is_playing());
        QVERIFY(!progress->compare_waiting());
        QCOMPARE(progress->banner()->size(), _screen->size());
        // The banner runs on the application's frame heartbeat.
        for (int frame = 0; frame < 30; ++frame) {
            FrameClock::instance().step(1.0 / 60.0);
        }
        // Thirty steps of 1/60 s make half a second, by which time the banner has to be more than
        // half opaque; the rendered picture is checked only then.
        QVERIFY(progress->banner()->opacity() > 0.5);
        const QStringList problems =
            render_check::save_and_check(progress->layer(), "main_game_breakthrough_banner.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        emit state().social_received(
            {{"breakthrough", QJsonObject{{"status", "success"}, {"stage", 3}, {"name", "筑基初期"}}}});
        QVERIFY(progress->compare_waiting());
        // The card is not created while it is waiting, so compare() is null here and the condition
        // below tests the pointer before is_open().
        QVERIFY(!progress->compare());
        QVERIFY(_harness->run_until([&] { return progress->compare() && progress->compare()->is_open(); }));
        QVERIFY(!progress->compare_waiting());
        QVERIFY(progress->compare()->body_text().contains("3"));
        QVERIFY(progress->compare()->gift_visible());
        progress->compare()->gift_button()->click();
        // The gift request carries its id as the string "3" while the quantity stays a number; the
        // JSON comparison tells the two apart.
        QCOMPARE(intents.last().first().toJsonObject(),
                 (QJsonObject{{"kind", "breakthrough_gift"}, {"id", "3"}, {"quantity", 1}}));
    }

    // The ball shows only to an administrator with the setting on and no dialog open.
    void the_gm_ball_follows_rights_setting_and_dialog()
    {
        auto* ball = _screen->findChild<gm_ball*>();
        QVERIFY(ball);
        GameClientSession& session = *_harness->entry.api.session;
        // Runs all eight combinations; only admin on, setting on and dialog closed expects a
        // visible ball.
        for (const bool admin : {false, true}) {
            for (const bool setting : {false, true}) {
                for (const bool open : {false, true}) {
                    session.set_admin(admin);
                    _harness->settings.set_value("gm_ball", setting);
                    if (open)
                        dialog().open_notice("提示", "正在看");
                    else
                        dialog().close_notice();
                    QCOMPARE(ball->isVisible(), admin && setting && !open);
                }
            }
        }
        // The last combination left the dialog open, so closing it alone must bring the ball back.
        dialog().close_notice();
        QVERIFY(ball->isVisible());
        emit ball->activated();
        QCOMPARE(title(), QString("GM 管理"));
        QVERIFY(qobject_cast<gm_panel*>(dialog().custom_content()));
        // The panel opens in the same dialog whose presence hides the ball.
        QVERIFY(!ball->isVisible());
    }

    void the_treasure_hud_stands_in_the_combat_layer()
    {
        auto* hud = _screen->findChild<treasure_hud*>("TreasureHud");
        QVERIFY(hud);
        QCOMPARE(hud->parentWidget(), static_cast<QWidget*>(_screen->combat_hud()));
        // The strips' portrait place, under the target frame.
        QCOMPARE(hud->info_position(), combat_hud_layer::PORTRAIT_INFO);
        // Its spots are marked on the landscape HUD's own minimap.
        auto* landscape = qobject_cast<landscape_exploration_hud*>(_screen->landscape_hud());
        QVERIFY(landscape != nullptr);
        QVERIFY(hud->minimap() != nullptr);
        // Compares pointers: the HUD must mark the very minimap that the landscape controls own,
        // not a second one.
        QCOMPARE(hud->minimap(), landscape->controls()->minimap());
        // QPointer turns null when its widget is deleted, which lets the test see whether the
        // widget is alive without touching freed memory.
        QPointer<QWidget> shown = new QLabel("挖到了");
        emit hud->result_ready("寻宝结果", shown);
        QCOMPARE(title(), QString("寻宝结果"));
        QCOMPARE(dialog().custom_content(), shown.data());
        dialog().close_notice();
        // A result that arrives while the screen is being left is freed unshown.
        _screen->input()->set_leaving(true);
        QPointer<QWidget> late = new QLabel("挖到了");
        emit hud->result_ready("寻宝结果", late);
        // Checked straight after the signal with no event processing between, so the widget must
        // already be gone when the emit returns.
        QVERIFY(!late);
        QVERIFY(!dialog().shown());
    }
};

// Generates main() with a Qt application. The moc include after it is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(MainGameChatLinksTest)
#include "main_game_chat_links_test.moc"
