/*
 * Sends feature ids to the play screen as its landscape HUD would and checks where each one leads:
 * a portrait page, the side sheet, a full-screen page, the map or the team dialog. The bench
 * replaces four parts of the screen with recording ones and sums up the result in one line of text
 * that the tables compare. A test connects the world first, enters landscape mode if it needs it
 * and then emits the request. Requests are handled within the signal, so the outcome is read right
 * after it.
 */
#include "main_game/main_game_feature_router.h"
#include "client/world_stream/game_world_stream.h"
#include "features/activities/activities_page.h"
#include "features/character/character_page.h"
#include "features/inventory/inventory_page.h"
#include "features/market/market_page.h"
#include "hud/exploration/game_exploration_controls.h"
#include "main_game/hud/landscape_exploration_hud.h"
#include "main_game/main_game_input.h"
#include "main_game/main_game_navigation.h"
#include "main_game/main_game_screen.h"
#include "support/play_screen_harness.h"
#include "support/recording_landscape_hud.h"
#include "support/temporary_user_data.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/parts/side_sheet_shell.h"
#include "ui/parts/social_presenter_hook.h"
#include "ui/parts/tutorial_guide_hook.h"
#include "ui/screens/fullscreen_page_host.h"
#include "ui/screens/game_main_window.h"
#include "world/game_world_presenter.h"

#include <QAbstractButton>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A side sheet that keeps the page it was given and says what it shows.
class PageSheet : public side_sheet_shell {
public:
    using side_sheet_shell::side_sheet_shell;
    // Takes ownership of the page and holds one at a time. The old page is deleted before the new
    // one is stored, since afterwards nothing here would point to it.
    void open_page(const QString& heading, GameMenuPage* shown) override
    {
        delete page;
        title = heading;
        page = shown;
        shown->setParent(this);
        show();
    }
    // Works without a page as well, because deleting null does nothing. Deleting the page also
    // clears the guarded pointer, so kind() turns empty and outcome() no longer lists the sheet.
    void dismiss() override
    {
        ++dismissed;
        delete page;
        title.clear();
        hide();
    }
    QString kind() const override { return page ? QStringLiteral("page") : QString(); }
    QString title;
    // A guarded pointer, because the page is also a child of the sheet and may be deleted by other
    // code. It then reads as null instead of dangling.
    QPointer<GameMenuPage> page;
    int dismissed = 0;
};

class TeamSocial : public social_presenter_hook {
public:
    using social_presenter_hook::social_presenter_hook;
    // Keeps one entry for each call, so a repeated request can be seen. Tab 0 with no member is
    // recorded as "0:".
    void show_team(int tab, const QString& member_id) override { opened << QString("%1:%2").arg(tab).arg(member_id); }
    QStringList opened;
};

class TopicGuide : public tutorial_guide_hook {
public:
    using tutorial_guide_hook::tutorial_guide_hook;
    void explain(const QString& topic) override { topics << topic; }
    QStringList topics;
};

// A feature id's outcome, as one line the table compares.
struct RouterBench {
    RouterBench()
    {
        // Starts from the standard parts, so what is not replaced below behaves as in the
        // application.
        main_game_parts parts = main_game_parts::standard();
        // The factory stores the pointer and returns it in one step. It captures `this`, so the
        // bench must stay where it was built and cannot be copied or moved while the screen may
        // call it.
        parts.landscape_hud = [this](QWidget* parent) { return hud = new RecordingLandscapeHud(parent); };
        parts.side_sheet = [this](QWidget* parent) { return sheet = new PageSheet(parent); };
        parts.social_presenter = [this](QObject* parent) { return social = new TeamSocial(parent); };
        parts.tutorial_guide = [this](QObject* parent) { return guide = new TopicGuide(parent); };
        screen = harness.enter({}, parts);
        // Entering landscape mode works on a window, so the input gets one before a test calls
        // enter_fullscreen().
        screen->input()->set_window(&window);
        harness.entry.page.show();
    }

    // Waits for the screen first and then for the world stream. If the screen does not become
    // ready, the second wait is skipped and the result is false.
    bool connect_world()
    {
        return harness.wait_until_ready(screen) &&
               harness.run_until([this] { return screen->presenter()->stream->connected(); });
    }

    // What the screen shows after the feature: the portrait page, the sheet's title and page
    // kind, the full-screen page, the party dialog.
    QString outcome() const
    {
        // The active page comes first and the others follow in a fixed order when present. With
        // the character page in the sheet the line reads "page=world sheet=角色/character_page".
        QStringList parts{"page=" + screen->active_page()};
        if (sheet->page) {
            // The class name comes from the meta-object, so it shows the page's real type although
            // the pointer is of the base type.
            parts << "sheet=" + sheet->title + "/" + sheet->page->metaObject()->className();
        }
        if (fullscreen_page_host* host = screen->navigation()->fullscreen()) {
            parts << "full=" + host->page_id();
        }
        if (!social->opened.isEmpty()) {
            parts << "team=" + social->opened.join(",");
        }
        if (screen->navigation()->atlas()) {
            parts << "map";
        }
        return parts.join(" ");
    }

    // Declared before the harness and so destroyed after it, which keeps the window alive as long
    // as the screen that uses it.
    GameMainWindow window;
    PlayScreenHarness harness;
    // The factories set these four while the screen is built. The objects belong to the parents
    // they are given, so the bench does not delete them.
    RecordingLandscapeHud* hud = nullptr;
    PageSheet* sheet = nullptr;
    TeamSocial* social = nullptr;
    TopicGuide* guide = nullptr;
    main_game_screen* screen = nullptr;
};

}  // namespace

class MainGameFeatureRouterTest : public QObject {
    Q_OBJECT

    TemporaryUserData _user_data;

private Q_SLOTS:
    // Several features can share a page: "skills" is a part of the character page, "arena" of the
    // activities and "shop" of the market. An id that is a page itself maps to itself.
    void feature_pages_and_titles()
    {
        QCOMPARE(main_game_feature_router::page_for("skills"), QString("character"));
        QCOMPARE(main_game_feature_router::page_for("arena"), QString("activities"));
        QCOMPARE(main_game_feature_router::page_for("shop"), QString("market"));
        QCOMPARE(main_game_feature_router::page_for("inventory"), QString("inventory"));
        QCOMPARE(main_game_feature_router::title_for("character"), QString("角色"));
        QCOMPARE(main_game_feature_router::title_for("market"), QString("坊市"));
    }

    // The first six rows expect no change: in portrait a request from the landscape HUD opens
    // neither sheet, team dialog nor map. The last four name pages that open in portrait as well.
    void features_in_portrait_data()
    {
        QTest::addColumn<QString>("feature");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("skills") << "skills"
                                << "page=world";
        QTest::newRow("team") << "team"
                              << "page=world";
        QTest::newRow("mail") << "mail"
                              << "page=world";
        QTest::newRow("inventory") << "inventory"
                                   << "page=world";
        QTest::newRow("map") << "map"
                             << "page=world";
        QTest::newRow("unknown") << "nowhere"
                                 << "page=world";
        QTest::newRow("warehouse") << "warehouse"
                                   << "page=warehouse";
        QTest::newRow("enhancement") << "enhancement"
                                     << "page=enhancement";
        QTest::newRow("leaderboards") << "leaderboards"
                                      << "page=leaderboards";
        QTest::newRow("realm") << "realm"
                               << "page=realm";
    }
    void features_in_portrait()
    {
        QFETCH(QString, feature);
        QFETCH(QString, outcome);
        RouterBench bench;
        QVERIFY(bench.connect_world());
        Q_EMIT bench.hud->feature_requested(feature);
        QCOMPARE(bench.outcome(), outcome);
    }

    // The third column is the topic that the tutorial guide must be asked to explain. It is the
    // requested feature and not the page it leads to, so "shop" expects "shop" although the market
    // page opens.
    void features_in_landscape_data()
    {
        QTest::addColumn<QString>("feature");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("topic");
        QTest::newRow("character") << "character"
                                   << "page=world sheet=角色/character_page"
                                   << "character";
        // Gives the same outcome line as "character". The test tells the two apart by the tab that
        // is checked on the page.
        QTest::newRow("skills") << "skills"
                                << "page=world sheet=角色/character_page"
                                << "skills";
        QTest::newRow("inventory") << "inventory"
                                   << "page=world sheet=背包/inventory_page"
                                   << "inventory";
        QTest::newRow("activities") << "activities"
                                    << "page=world sheet=活动/activities_page"
                                    << "activities";
        QTest::newRow("arena") << "arena"
                               << "page=world sheet=活动/activities_page"
                               << "arena";
        QTest::newRow("market") << "market"
                                << "page=world sheet=坊市/market_page"
                                << "market";
        QTest::newRow("shop") << "shop"
                              << "page=world sheet=坊市/market_page"
                              << "shop";
        QTest::newRow("team") << "team"
                              << "page=world team=0:"
                              << "team";
        QTest::newRow("map") << "map"
                             << "page=world map"
                             << "map";
        // Opens as a full-screen page over the world, so the active page stays "world" and the
        // sheet stays empty.
        QTest::newRow("realm") << "realm"
                               << "page=world full=realm"
                               << "realm";
        QTest::newRow("unknown") << "nowhere"
                                 << "page=world"
                                 << "";
        QTest::newRow("world") << "world"
                               << "page=world"
                               << "";
    }
    void features_in_landscape()
    {
        QFETCH(QString, feature);
        QFETCH(QString, outcome);
        QFETCH(QString, topic);
        RouterBench bench;
        QVERIFY(bench.connect_world());
        bench.screen->input()->enter_fullscreen();
        QVERIFY(bench.screen->landscape());
        // Entering landscape mode may itself have explained something or reset the joystick.
        // Clearing the topics and noting the count leaves just what this feature causes.
        bench.guide->topics.clear();
        const int resets = bench.hud->joystick_resets;
        Q_EMIT bench.hud->feature_requested(feature);
        QCOMPARE(bench.outcome(), outcome);
        QCOMPARE(bench.guide->topics.contains(topic), !topic.isEmpty());
        // A reset is required for the other rows, including those that open nothing. The
        // full-screen page is left out of this check.
        if (feature != "realm") {
            QVERIFY(bench.hud->joystick_resets > resets);
        }
        // Null in rows that open no sheet. The branches below use it only for features whose
        // outcome has already confirmed a page in the sheet.
        QWidget* page = bench.sheet->page;
        if (feature == "skills") {
            QVERIFY(page->findChild<QAbstractButton*>("SkillsTab")->isChecked());
        } else if (feature == "character") {
            QVERIFY(!page->findChild<QAbstractButton*>("SkillsTab")->isChecked());
        } else if (feature == "arena") {
            QVERIFY(qobject_cast<activities_page*>(page)->arena_hub());
        } else if (feature == "activities") {
            QVERIFY(!qobject_cast<activities_page*>(page)->arena_hub());
        } else if (feature == "shop") {
            QVERIFY(page->findChild<QAbstractButton*>("ShopTab")->isChecked());
        }
    }

    // Leaving for a portrait page ends landscape mode; the side sheet makes its own pages and
    // never takes the portrait host's.
    void portrait_pages_leave_landscape_and_sheet_pages_are_new()
    {
        RouterBench bench;
        QVERIFY(bench.connect_world());
        QVERIFY(bench.screen->open_page("inventory"));
        // Kept for comparison: the portrait host has now made its own inventory page, and the
        // sheet must not borrow it.
        GameMenuPage* portrait_bag = bench.screen->menu_page("inventory");
        QVERIFY(bench.screen->open_page("world"));
        bench.screen->input()->enter_fullscreen();
        Q_EMIT bench.hud->feature_requested("inventory");
        // Watches the first page without owning it, so its deletion shows as null.
        QPointer<GameMenuPage> first = bench.sheet->page;
        QVERIFY(first && first != portrait_bag);
        Q_EMIT bench.hud->feature_requested("inventory");
        // The second request replaced the page, and PageSheet::open_page() deletes the old one at
        // once.
        QVERIFY(first.isNull());
        QVERIFY(bench.sheet->page);
        Q_EMIT bench.hud->feature_requested("warehouse");
        QVERIFY(!bench.screen->landscape());
        QCOMPARE(bench.screen->active_page(), QString("warehouse"));
    }

    void a_closed_gate_routes_nothing_but_cultivation()
    {
        RouterBench bench;
        QVERIFY(bench.connect_world());
        bench.screen->input()->enter_fullscreen();
        // The open dialog is what closes the gate here. The HUD still emits its requests, and the
        // router has to drop them.
        bench.screen->dialog()->open_notice("通知", "内容");
        // These ids lead to four different places when the gate is open: the side sheet, the team
        // dialog, a portrait page and the map.
        for (const char* feature : {"inventory", "team", "warehouse", "map"}) {
            Q_EMIT bench.hud->feature_requested(feature);
        }
        QCOMPARE(bench.outcome(), QString("page=world"));
        QVERIFY(bench.screen->landscape());
    }

    // The exploration HUD's menu requests come through the shell to the router.
    void the_exploration_hud_requests_reach_the_router()
    {
        // Does not use RouterBench, because that replaces the landscape HUD and this test needs
        // the standard one. Only the social presenter is swapped, to record the call.
        GameMainWindow window;
        PlayScreenHarness harness;
        TeamSocial* social = nullptr;
        main_game_parts parts = main_game_parts::standard();
        parts.social_presenter = [&social](QObject* parent) { return social = new TeamSocial(parent); };
        main_game_screen* screen = harness.enter({}, parts);
        screen->input()->set_window(&window);
        harness.entry.page.show();
        QVERIFY(harness.wait_until_ready(screen));
        screen->input()->enter_fullscreen();
        // The cast confirms that the standard exploration HUD was built. Its controls are the
        // source of the signal below.
        auto* hud = qobject_cast<landscape_exploration_hud*>(screen->landscape_hud());
        QVERIFY(hud);
        Q_EMIT hud->controls()->feature_requested("team");
        QCOMPARE(social->opened, QStringList{"0:"});
    }

    // Pages in the sheet ask for other features through the router.
    void a_sheet_page_navigates_through_the_router()
    {
        RouterBench bench;
        QVERIFY(bench.connect_world());
        bench.screen->input()->enter_fullscreen();
        Q_EMIT bench.hud->feature_requested("character");
        auto* page = qobject_cast<GameMenuPage*>(bench.sheet->page.data());
        QVERIFY(page);
        // The sheet deletes the character page when it takes the market page, so `page` must not
        // be used after this signal.
        Q_EMIT page->navigation_requested("market");
        QCOMPARE(bench.sheet->title, QString("坊市"));
    }
};

QTEST_MAIN(MainGameFeatureRouterTest)
#include "main_game_feature_router_test.moc"
