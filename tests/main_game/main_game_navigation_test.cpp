/*
 * Drives the navigation of a real main game screen and checks what the player would see: the
 * active page, the lit tab, toasts, dialogs, the world map and the full-screen host. Each slot
 * builds its own bench, so no page or dialog carries over to the next. Requests come in through
 * tab clicks, signals of the presenter and of pages, or direct calls on the navigation. An open
 * dialog closes a gate that holds back tab clicks and offered content, so several slots open a
 * notice first and close it again. The map and full-screen slots connect the world before they
 * start.
 */
#include "main_game/main_game_navigation.h"
#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
#include "core/frame_clock.h"
#include "features/cultivation/alchemy_page.h"
#include "features/cultivation/realm_page.h"
#include "features/cultivation/zhuji_menu_page.h"
#include "features/sect/sect_page.h"
#include "main_game/main_game_input.h"
#include "main_game/main_game_screen.h"
#include "support/decoded_frame.h"
#include "support/play_input_bench.h"
#include "support/render_check.h"
#include "support/scripted_sect_api.h"
#include "support/temporary_user_data.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/screens/fullscreen_page_host.h"
#include "world/atlas/map_atlas_panel.h"
#include "world/game_world_presenter.h"
#include "world/town/town_npc.h"

#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Object names of the tab buttons; lit_tab looks the buttons up by them, so a renamed button has
// to be renamed here too.
const char* const TABS[] = {"WorldTab", "CharacterTab", "InventoryTab", "ActivitiesTab", "MarketTab"};

// Joins the names of all checked tabs, so two lit tabs give a text such as "WorldTab,CharacterTab"
// and fail a comparison with one name. No lit tab gives an empty text.
QString lit_tab(main_game_screen* screen)
{
    QStringList lit;
    for (const char* name : TABS) {
        if (screen->findChild<QPushButton*>(name)->isChecked()) {
            lit << name;
        }
    }
    return lit.join(",");
}

// Data of a sect detail reply for a player who is in a sect; the page waits for such a reply
// before it collects.
QJsonObject member_view()
{
    return {{"sect", QJsonObject{{"id", "s7"}, {"name", "青云宗"}, {"level", 3}, {"members", 12}, {"capacity", 30}}},
            {"me", QJsonObject{{"role", 0}, {"contribution", 120}}}};
}

// A brew under way, as the world stream reports it.
QJsonObject brew_run()
{
    // The run spans 100 to 700, so the test's time of 120 falls inside it and the page counts as
    // busy.
    return {{"recipe", "juqi"}, {"started", 100}, {"ends", 700}, {"name", "聚气丹"}, {"progress", 30}};
}

// An unlock list with a single closed entry. Features it does not name stay open, which lets a
// test refuse one page and still open another.
QJsonArray locked(const char* id, const char* name)
{
    return {QJsonObject{{"id", id}, {"name", name}, {"realm", "筑基"}, {"desc", "境界所限"}, {"unlocked", false}}};
}

}  // namespace

class MainGameNavigationTest : public QObject {
    Q_OBJECT

    // The settings store writes its file here, so no run sees another's choices.
    TemporaryUserData _user_data;

private Q_SLOTS:
    void the_lit_tab_follows_the_navigation_owner()
    {
        PlayInputBench bench;
        main_game_screen* screen = bench.screen;
        // The notice closes the gate. A click on a checkable button can change its checked state
        // by itself, so the test looks at the lit tab as well as the page.
        screen->dialog()->open_notice("通知", "内容");
        screen->findChild<QPushButton*>("CharacterTab")->click();
        QCOMPARE(screen->active_page(), QString("world"));
        QCOMPARE(lit_tab(screen), QString("WorldTab"));
        screen->dialog()->close_notice();
        // Clicking the tab that is already lit must not switch it off.
        screen->findChild<QPushButton*>("WorldTab")->click();
        QCOMPARE(lit_tab(screen), QString("WorldTab"));
        // The warehouse has no tab of its own, so the tab of its owner, inventory, has to light
        // up.
        QVERIFY(screen->open_page("warehouse"));
        QCOMPARE(lit_tab(screen), QString("InventoryTab"));
        screen->navigation()->navigate_page("gongfa");
        QCOMPARE(screen->active_page(), QString("gongfa"));
        QCOMPARE(lit_tab(screen), QString("CharacterTab"));
    }

    void portrait_cultivation_pages_know_their_back_page()
    {
        PlayInputBench bench;
        main_game_screen* screen = bench.screen;
        main_game_navigation* navigation = screen->navigation();
        navigation->open_cultivation_page("realm");
        auto* realm = qobject_cast<realm_page*>(screen->menu_page("realm"));
        QVERIFY(realm);
        QCOMPARE(realm->return_page(), QString("character"));
        // Alchemy is opened from realm and takes realm as its back page.
        navigation->open_cultivation_page("alchemy");
        GameMenuPage* alchemy = screen->menu_page("alchemy");
        QCOMPARE(alchemy->return_page(), QString("realm"));
        // Asked for again while it is the current page, alchemy keeps realm instead of pointing to
        // itself.
        navigation->open_cultivation_page("alchemy");
        QCOMPARE(alchemy->return_page(), QString("realm"));
        // Going through world makes world the current page, so the next request replaces the
        // remembered realm.
        QVERIFY(screen->open_page("world"));
        navigation->open_cultivation_page("alchemy");
        QCOMPARE(alchemy->return_page(), QString("world"));
    }

    void a_locked_feature_shows_its_unlock_tip()
    {
        PlayInputBench bench;
        main_game_screen* screen = bench.screen;
        // The entry has to be in the player state before the page is asked for, since the refusal
        // is read from there.
        screen->state()->game.set_value("unlocks", locked("sect", "宗门"));
        screen->navigation()->open_cultivation_page("sect");
        QCOMPARE(screen->active_page(), QString("world"));
        // The refusal reaches the player as a toast made of realm, name and desc of the closed
        // entry, and the active page does not change.
        QVERIFY(bench.harness.entry.toasts().contains("筑基开放宗门 · 境界所限"));
        screen->navigation()->open_cultivation_page("realm");
        QCOMPARE(screen->active_page(), QString("realm"));
    }

    void npc_actions_lead_to_their_pages()
    {
        PlayInputBench bench;
        main_game_screen* screen = bench.screen;
        TownNpc npc;
        npc.record = {{"name", "藏经长老"}, {"title", "藏经阁"}, {"feature", "library"}, {"line", "静心"}};
        // Stands in for the player choosing an NPC in the world; the navigation answers with a
        // card in the dialog.
        emit screen->presenter()->npc_selected(npc);
        QVERIFY(screen->dialog()->shown());
        QVERIFY(screen->dialog()->custom_content());
        // The action comes while the card is still open. The route has to close the card as well
        // as open the page.
        screen->navigation()->route_npc_action("library");
        QVERIFY(!screen->dialog()->shown());
        QCOMPARE(screen->active_page(), QString("gongfa"));
        // The library is the gongfa page in another mode, not a page of its own.
        QCOMPARE(static_cast<zhuji_menu_page*>(screen->menu_page("gongfa"))->at_library(), true);
        QVERIFY(screen->open_page("world"));
        // A plain visit to gongfa must clear the library mode left from the visit before.
        screen->navigation()->navigate_page("gongfa");
        QCOMPARE(static_cast<zhuji_menu_page*>(screen->menu_page("gongfa"))->at_library(), false);
        screen->dialog()->open_notice("通知", "内容");
        screen->navigation()->route_npc_action("close");
        QVERIFY(!screen->dialog()->shown());
    }

    // The real sect page, its sect calls answered by the test: the garden action opens the
    // base tab and collects once the first detail shows a sect.
    void the_sect_garden_action_selects_the_base_and_collects()
    {
        PlayScreenHarness harness;
        ScriptedSectApi api;
        main_game_parts parts = main_game_parts::standard();
        sect_page* sect = nullptr;
        // The factory is set before the screen is entered, because the screen gets its pages from
        // these parts. It also keeps a pointer to the page, which stays null until the page is
        // first asked for.
        parts.pages.set_factory("sect", [&](const QString&) {
            sect = new sect_page;
            sect->set_api(&api);
            return sect;
        });
        main_game_screen* screen = harness.enter({}, parts);
        harness.entry.page.show();
        screen->navigation()->route_npc_action("sect_garden");
        QVERIFY(sect);
        QCOMPARE(screen->active_page(), QString("sect"));
        // The collection waits for this reply: only a detail with a sect in it shows that there is
        // a garden to collect from.
        QVERIFY(api.answer_next(ScriptedSectApi::DETAIL, {{"ok", true}, {"data", member_view()}}));
        // The page sends the collection at the end of a frame of the application's clock.
        QVERIFY(harness.run_until([&] {
            // The test moves the application's clock by hand, one sixtieth of a second per poll,
            // until the collection has been sent.
            FrameClock::instance().step(1.0 / 60.0);
            return api.count(ScriptedSectApi::ACTION) == 1;
        }));
        QCOMPARE(sect->tab(), int(sect_page::TAB_BASE));
        QCOMPARE(api.calls().last().payload.value("kind").toString(), QString("garden_collect"));
        // The sect page is already open, so the action only changes its tab. The count of actions
        // stays at one, which shows that the collection belongs to the garden action alone.
        screen->navigation()->route_npc_action("sect_tasks");
        QCOMPARE(sect->tab(), int(sect_page::TAB_TASKS));
        QCOMPARE(api.count(ScriptedSectApi::ACTION), 1);
    }

    void offered_content_is_freed_while_the_gate_is_closed()
    {
        PlayInputBench bench;
        main_game_screen* screen = bench.screen;
        QVERIFY(screen->open_page("market"));
        GameMenuPage* market = screen->menu_page("market");
        screen->dialog()->open_notice("通知", "内容");
        // Whoever receives offered content has to take care of it. With the gate closed nobody
        // will show the label, so it must be deleted. QPointer turns null on deletion, and the
        // check follows the emit directly, so a deletion put off to the event loop would fail.
        QPointer<QWidget> dropped = new QLabel("dropped");
        emit market->content_requested("标题", dropped, "关闭");
        QVERIFY(dropped.isNull());
        screen->dialog()->close_notice();
        QPointer<QWidget> shown = new QLabel("shown");
        // With the gate open the same offer is taken over, and the dialog holds the very widget
        // that was sent.
        emit market->content_requested("标题", shown, "关闭");
        QCOMPARE(screen->dialog()->custom_content(), shown.data());
        // Toasts pass the gate: the outcome of an action asked from the card must reach the player.
        emit market->tip_requested("页面提示");
        QVERIFY(bench.harness.entry.toasts().contains("页面提示"));
    }

    void the_world_map_toggles_and_closes_on_a_map_change()
    {
        PlayInputBench bench;
        main_game_screen* screen = bench.screen;
        main_game_navigation* navigation = screen->navigation();
        auto* button = screen->findChild<QPushButton*>("MapButton");
        // Before the world is connected there is no map to show, so the button gives a toast and
        // creates no atlas.
        button->click();
        QVERIFY(!navigation->atlas());
        QVERIFY(bench.harness.entry.toasts().contains("地图尚未连接，请稍候"));
        QVERIFY(bench.connect_world());
        button->click();
        QVERIFY(navigation->atlas());
        QCOMPARE(navigation->atlas()->objectName(), QString("MapAtlas"));
        QVERIFY(screen->findChild<QWidget*>("BattleFrame")->isAncestorOf(navigation->atlas()));
        // The open map does not count as a dialog: the player can still act in the world.
        QVERIFY(screen->input()->can_interact());
        button->click();
        QVERIFY(!navigation->atlas());
        button->click();
        GameWorldStream* stream = screen->presenter()->stream;
        // A frame that repeats the current map must leave the atlas open; only a different map id
        // closes it.
        emit stream->frame_received(decoded_frame({{"type", "delta"}, {"map", stream->map_data()}}));
        QVERIFY(navigation->atlas());
        // This is a copy, so changing the id leaves the stream's own map data as it was.
        QJsonObject other = stream->map_data();
        other.insert("id", "elsewhere");
        emit stream->frame_received(decoded_frame({{"type", "delta"}, {"map", other}}));
        QVERIFY(!navigation->atlas());
        button->click();
        // Opening another page closes the map as well, since the map lies over the battle view.
        QVERIFY(screen->open_page("market"));
        QVERIFY(!navigation->atlas());
    }

    void the_full_screen_host_holds_cultivation_pages_in_landscape()
    {
        PlayInputBench bench;
        QVERIFY(bench.connect_world());
        main_game_screen* screen = bench.screen;
        main_game_navigation* navigation = screen->navigation();
        screen->input()->enter_fullscreen();
        QVERIFY(screen->landscape());
        navigation->open_cultivation_page("realm");
        fullscreen_page_host* host = navigation->fullscreen();
        QVERIFY(host);
        QCOMPARE(host->objectName(), QString("FullscreenPage"));
        QCOMPARE(host->title_text(), QString("境界修炼"));
        auto* realm = qobject_cast<realm_page*>(host->page());
        QVERIFY(realm);
        QVERIFY(!realm->header_visible());
        QVERIFY(realm->landscape_layout);
        // The host lies over the world: the active page stays world while realm is shown in it.
        QCOMPARE(screen->active_page(), QString("world"));
        navigation->navigate_fullscreen("alchemy");
        QCOMPARE(navigation->fullscreen()->page_id(), QString("alchemy"));
        // Inside the host the back page comes from the page the host was showing, not from the
        // active page, which is still world.
        QCOMPARE(navigation->fullscreen_page()->return_page(), QString("realm"));
        QSignalSpy abort(navigation, &main_game_navigation::brewing_abort_requested);
        auto* alchemy = qobject_cast<alchemy_page*>(navigation->fullscreen_page());
        QVERIFY(alchemy && alchemy->panel());
        alchemy->update_brewing(brew_run(), 120);
        QVERIFY(alchemy->busy());
        // Dismissing while a brew is under way only asks for the abort. The host stays on alchemy
        // until the brew is over.
        navigation->dismiss_fullscreen();
        QCOMPARE(abort.count(), 1);
        QCOMPARE(navigation->fullscreen()->page_id(), QString("alchemy"));
        // The abort asks first; the player keeps brewing.
        QVERIFY(screen->dialog()->shown());
        screen->dialog()->close_notice();
        // An empty run means that nothing is brewing any more, so the next dismissal may go
        // through.
        alchemy->update_brewing({}, 121);
        QVERIFY(!alchemy->busy());
        // Dismissing goes one step back at a time: alchemy leads to realm, and from realm the host
        // closes.
        navigation->dismiss_fullscreen();
        QCOMPARE(navigation->fullscreen()->page_id(), QString("realm"));
        navigation->dismiss_fullscreen();
        QVERIFY(!navigation->fullscreen());
        navigation->open_cultivation_page("gongfa");
        QVERIFY(navigation->fullscreen());
        // The host belongs to the landscape view, so leaving full screen has to close it even with
        // a page open.
        screen->input()->leave_fullscreen();
        QVERIFY(!navigation->fullscreen());
        QVERIFY(!screen->landscape());
    }

    // The world map over the battle view in portrait, and a cultivation page over the whole
    // landscape view, looked at as pictures.
    void renders_the_map_and_the_full_screen_host()
    {
        PlayInputBench bench;
        QVERIFY(bench.connect_world());
        main_game_screen* screen = bench.screen;
        screen->navigation()->show_map();
        // A few frames let the layout settle before sizes are compared and the picture is taken.
        bench.step_frames(6);
        QWidget* frame = screen->findChild<QWidget*>("BattleFrame");
        QCOMPARE(screen->navigation()->atlas()->geometry(), frame->rect());
        QStringList problems = render_check::save_and_check(bench.harness.entry.page.host(), "play_world_map.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
        // The map is closed first so that it does not show up in the second picture.
        screen->navigation()->close_map();
        screen->input()->enter_fullscreen();
        bench.harness.entry.page.resize(PageHarness::LANDSCAPE);
        screen->navigation()->open_cultivation_page("realm");
        bench.step_frames(6);
        QCOMPARE(screen->navigation()->fullscreen()->geometry(), frame->rect());
        // Equal rectangles alone would also pass if both were small; the height shows that the
        // frame really grew to the landscape view.
        QVERIFY(frame->height() > 800);
        problems = render_check::save_and_check(bench.harness.entry.page.host(), "play_fullscreen_realm.png");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
    }
};

QTEST_MAIN(MainGameNavigationTest)
#include "main_game_navigation_test.moc"
