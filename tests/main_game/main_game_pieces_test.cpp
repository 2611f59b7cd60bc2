/*
 * Checks the tables and small registries that the main game screen is put together from, calling
 * them directly with no running game. The page id is the shared key: it decides whether something
 * is a page, whether it belongs to cultivation, which scene path it has and which class the
 * standard factories build for it. The guide registry is checked for forgetting deleted controls,
 * the tag search for skipping hidden ones, and key steering for turning held keys into a
 * direction. A function ending in _data supplies the rows for the test of the same name.
 */
#include "features/character/character_page.h"
#include "features/cultivation/realm_page.h"
#include "features/cultivation/zhuji_menu_page.h"
#include "features/inventory/inventory_page.h"
#include "features/social/dps_panel.h"
#include "hud/combat/death_panel.h"
#include "main_game/guide/guide_targets.h"
#include "main_game/hud/fps_label_part.h"
#include "main_game/key_steering.h"
#include "main_game/main_game_pages.h"
#include "main_game/main_game_parts.h"
#include "main_game/placeholder_menu_page.h"

#include <QPushButton>
#include <QtTest>
#include <cmath>
#include <memory>

// The page tables and factory registry, the guide target registry and key steering.
class MainGamePiecesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void the_standard_parts_are_the_built_ones()
    {
        const main_game_parts parts = main_game_parts::standard();
        QWidget frame;
        frame.resize(720, 405);
        // The dynamic casts look at the concrete class behind each part and fail on null as well,
        // so a part that made nothing or made some other widget does not pass.
        QVERIFY(dynamic_cast<death_panel*>(parts.death_panel(&frame)));
        QVERIFY(dynamic_cast<dps_panel*>(parts.damage_meter(&frame)));
        auto* fps = dynamic_cast<fps_label_part*>(parts.fps_label(&frame));
        QVERIFY(fps);
        // The label's cover follows the frame, so the read-out stays in the frame's corner.
        frame.show();
        // The label was made while the frame was 720 by 405. Matching the frame after this later
        // resize proves that it tracks new sizes, not just the one it started with.
        frame.resize(1280, 720);
        QCOMPARE(fps->geometry(), frame.rect());
        // The label lies over the whole frame, so without this attribute it would take the clicks
        // meant for the controls beneath it.
        QVERIFY(fps->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    void page_tables_data()
    {
        QTest::addColumn<QString>("page_id");
        QTest::addColumn<bool>("page");
        QTest::addColumn<bool>("cultivation");
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("made_as");
        QTest::newRow("world") << "world" << false << false << ""
                               << "";
        QTest::newRow("character") << "character" << true << false << "scenes/menus/character_page"
                                   << "character_page";
        QTest::newRow("inventory") << "inventory" << true << false << "scenes/menus/inventory_page"
                                   << "inventory_page";
        // The warehouse has a scene of its own but shares the inventory's class, so the class name
        // alone does not tell the two pages apart.
        QTest::newRow("warehouse") << "warehouse" << true << false << "scenes/menus/warehouse_page"
                                   << "inventory_page";
        QTest::newRow("enhancement") << "enhancement" << true << false << "scenes/menus/enhancement_page"
                                     << "enhancement_page";
        QTest::newRow("leaderboards") << "leaderboards" << true << false << "scenes/menus/leaderboards_page"
                                      << "leaderboards_page";
        QTest::newRow("activities") << "activities" << true << false << "scenes/menus/activities_page"
                                    << "activities_page";
        QTest::newRow("market") << "market" << true << false << "scenes/menus/market_page"
                                << "market_page";
        QTest::newRow("realm") << "realm" << true << true << "scenes/menus/realm_page"
                               << "realm_page";
        QTest::newRow("alchemy") << "alchemy" << true << true << "scenes/menus/alchemy_page"
                                 << "alchemy_page";
        QTest::newRow("sect") << "sect" << true << true << "scenes/menus/sect_page"
                              << "sect_page";
        // This row and the next are real pages although their scene path is empty. Both are built
        // as one class, which is why the test also checks page_kind for them.
        QTest::newRow("artifact") << "artifact" << true << true << ""
                                  << "zhuji_menu_page";
        QTest::newRow("gongfa") << "gongfa" << true << true << ""
                                << "zhuji_menu_page";
        QTest::newRow("map (a feature, no page)") << "map" << false << false << ""
                                                  << "";
        QTest::newRow("team (a feature, no page)") << "team" << false << false << ""
                                                   << "";
        // An id has to match as a whole: this one contains a real page's name, yet it is no page,
        // has no scene path and creates nothing.
        QTest::newRow("path-like id") << "../realm" << false << false << ""
                                      << "";
    }
    void page_tables()
    {
        QFETCH(QString, page_id);
        QFETCH(bool, page);
        QFETCH(bool, cultivation);
        QFETCH(QString, scene);
        QFETCH(QString, made_as);
        QCOMPARE(main_game_pages::is_page(page_id), page);
        QCOMPARE(main_game_pages::is_cultivation_page(page_id), cultivation);
        QCOMPARE(main_game_pages::scene_path(page_id), scene);
        std::unique_ptr<GameMenuPage> made(main_game_pages::standard().create(page_id));
        // A null page reads as an empty name, which matches made_as in the rows that create
        // nothing. The name comes from the meta object, so a page class without Q_OBJECT would
        // report its base class here.
        QCOMPARE(made ? QString(made->metaObject()->className()) : QString(), made_as);
        if (main_game_pages::PAGE_SCRIPTS.contains(page_id)) {
            auto* foundation = dynamic_cast<zhuji_menu_page*>(made.get());
            QVERIFY(foundation);
            QCOMPARE(foundation->page_kind, page_id);
        }
    }

    void cultivation_pages_keep_their_order_and_captions()
    {
        // The list comparison is sensitive to order, so the same five ids in another sequence
        // fail.
        QCOMPARE(main_game_pages::CULTIVATION_PAGES, (QStringList{"realm", "alchemy", "sect", "artifact", "gongfa"}));
        QCOMPARE(main_game_pages::CULTIVATION_TITLES.value("artifact"), QString("本命法宝"));
        // The rows of page_tables_data hold ten ids with a scene path and two without, artifact
        // and gongfa. A page added to either table changes this sum and needs a row there too.
        QCOMPARE(main_game_pages::MENU_SCENES.size() + main_game_pages::PAGE_SCRIPTS.size(), 12);
    }

    void a_factory_replaces_the_placeholder_only_for_pages()
    {
        main_game_pages pages = main_game_pages::standard();
        int made = 0;
        const auto factory = [&made](const QString& id) {
            ++made;
            // The added mark shows which factory made the page: an id of "market!" can only have
            // come from here.
            return new placeholder_menu_page(id + "!");
        };
        pages.set_factory("market", factory);
        // A factory for an id that is no page is dropped, not stored. That leaves create returning
        // null for it and the counter at 1, from market alone.
        pages.set_factory("map", factory);
        QVERIFY(!pages.has_factory("map"));
        std::unique_ptr<GameMenuPage> market(pages.create("market"));
        QCOMPARE(static_cast<placeholder_menu_page*>(market.get())->page_id(), QString("market!"));
        QVERIFY(!pages.create("map"));
        QCOMPARE(made, 1);
    }

    void guide_targets_follow_their_controls()
    {
        guide_targets targets;
        auto button = std::make_unique<QPushButton>();
        targets.put("QuestButton", button.get());
        QCOMPARE(targets.find("QuestButton"), button.get());
        QCOMPARE(targets.names(), QStringList{"QuestButton"});
        // Nobody tells the registry about the deletion. It has to notice by itself, so that find
        // gives null instead of a dangling pointer and names leaves the entry out.
        button.reset();
        QVERIFY(!targets.find("QuestButton"));
        QVERIFY(targets.names().isEmpty());
        QVERIFY(!targets.find("WorldTab"));
    }

    void tagged_controls_are_found_while_visible()
    {
        QWidget window;
        auto* weapon = new QPushButton(&window);
        auto* other = new QPushButton(&window);
        guide_targets::tag(weapon, "weapon");
        guide_targets::tag(other, "skill_slot");
        // Child widgets become visible only when their window is shown, so the search has to come
        // after this call.
        window.show();
        QCOMPARE(guide_targets::tagged("weapon"), QList<QWidget*>{weapon});
        // Hiding does not remove the tag; the control is skipped because it can't be seen.
        weapon->hide();
        QVERIFY(guide_targets::tagged("weapon").isEmpty());
    }

    void held_keys_give_the_direction_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QPointF>("direction");
        // Two keys at right angles add up to a vector such as (1, -1) with length sqrt(2). Scaled
        // to length 1, each part is sqrt(0.5), about 0.707, so a diagonal is no faster than a
        // straight line.
        const double d = std::sqrt(0.5);
        QTest::newRow("none") << QList<int>{} << QPointF();
        // Up is negative because y grows downward, as in Qt's widget coordinates.
        QTest::newRow("W") << QList<int>{Qt::Key_W} << QPointF(0, -1);
        QTest::newRow("W and D") << QList<int>{Qt::Key_W, Qt::Key_D} << QPointF(d, -d);
        QTest::newRow("left and down") << QList<int>{Qt::Key_Left, Qt::Key_Down} << QPointF(-d, d);
        // Opposite keys sum to zero, and that has no direction: scaling it to length 1 would
        // divide by zero.
        QTest::newRow("A and D cancel") << QList<int>{Qt::Key_A, Qt::Key_D} << QPointF();
        QTest::newRow("other keys ignored") << QList<int>{Qt::Key_Q, Qt::Key_S} << QPointF(0, 1);
    }
    void held_keys_give_the_direction()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QPointF, direction);
        key_steering steering;
        for (int key : keys) {
            steering.press(key);
        }
        QVERIFY(std::abs(steering.direction().x() - direction.x()) < 1e-9);
        QVERIFY(std::abs(steering.direction().y() - direction.y()) < 1e-9);
        // Each pressed key is let go, the ignored one included. A direction left over here would
        // mean that a key is still counted as held.
        for (int key : keys) {
            steering.release(key);
        }
        QCOMPARE(steering.direction(), QPointF());
    }
};

QTEST_MAIN(MainGamePiecesTest)
#include "main_game_pieces_test.moc"
