#include "client/state/game_player_state.h"
#include "features/cultivation/alchemy_page.h"
#include "features/cultivation/alchemy_panel.h"
#include "features/cultivation/zhuji_menu_page.h"
#include "features/sect/sect_page.h"
#include "main_game/main_game_navigation.h"
#include "main_game/main_game_screen.h"
#include "support/alchemy_fixture.h"
#include "support/fixture_sect.h"
#include "support/game_server_fixture.h"
#include "support/play_through.h"
#include "support/player_fixture.h"
#include "support/render_check.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/screens/game_main_window.h"
#include "world/atlas/atlas_canvas.h"
#include "world/atlas/atlas_plaque.h"
#include "world/atlas/map_atlas_panel.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QtTest>

namespace {

// The guild room where furnaces may be lit, with its alchemist.
QJsonObject alchemy_room()
{
    return {{"id", "qingzhou_alchemy"}, {"name", "青州城·炼丹公会"}, {"width", 2048},
            {"height", 2048},           {"theme", "town"},           {"obstacles", QJsonArray()}};
}

QJsonObject alchemy_section()
{
    return {{"level", 1}, {"title", "丹童"}, {"max_batch", 3}, {"recipes", QJsonArray{alchemy_fixture::juqi()}}};
}

QJsonArray herb_bag()
{
    return {QJsonObject{{"id", "lingcao"}, {"name", "灵草"}, {"kind", "material"}, {"count", 6}},
            QJsonObject{{"id", "zhuguo"}, {"name", "朱果"}, {"kind", "material"}, {"count", 4}}};
}

// A brew of 聚气丹 under way, as the world reports it every frame.
QJsonObject brew(qint64 started)
{
    return {{"recipe", "juqi"}, {"started", started}, {"ends", started + 600}, {"name", "聚气丹"}, {"progress", 30}};
}

// An NPC a few steps from where the character arrives, close enough to talk to at once.
PlayThrough::Npc near(const QString& feature, const QString& name, QPointF offset)
{
    return {feature, name, PlayThrough::SPAWN + offset};
}

// On the open world map: the pin's plaque, then the confirmation's button once it has settled.
bool choose_on_map(PlayThrough& play, const QString& pin)
{
    map_atlas_panel* atlas = nullptr;
    atlas_plaque* plaque = nullptr;
    QAbstractButton* confirm = nullptr;
    const bool chosen = play.run_until([&] {
        atlas = PlayThrough::screen()->navigation()->atlas();
        auto* canvas = atlas ? atlas->findChild<atlas_canvas*>() : nullptr;
        plaque = canvas ? canvas->plaque(pin) : nullptr;
        return plaque && plaque->isVisible();
    }) && play.tap(plaque) &&
                        play.run_until([&] {
                            confirm = atlas->findChild<QAbstractButton*>("ConfirmButton");
                            return confirm && confirm->isVisible();
                        });
    play.step(30);
    return chosen && play.tap(confirm);
}

GameMenuPage* shown_page(const QString& page_id)
{
    return PlayThrough::shown_page(page_id);
}

}  // namespace

// The town NPCs of the real client: each dialog opened by walking up to the NPC, each action
// followed to its page, its main action answered by the fixture servers, and the page left by
// its own back control.
class NpcPlayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The alchemist of the guild room: the alchemy page knows the room from the world stream,
    // so the furnace lights; a running brew keeps the page until the player gives it up.
    void a_brew_starts_in_the_guild_room()
    {
        PlayThrough::Options options;
        options.npcs = {{"alchemy", "丹师", PlayThrough::SPAWN + QPointF(100, 0), alchemy_room()}};
        PlayThrough play(options);
        play.world->set_map(alchemy_room());
        play.set_game({{"alchemy", alchemy_section()}, {"items", herb_bag()}});
        QVERIFY(play.enter());
        QVERIFY(play.talk_to("丹师"));
        const QStringList faults = render_check::save_and_check(PlayThrough::window(), "play_npc_dialog.png");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
        QVERIFY(play.tap(PlayThrough::button("炼丹", PlayThrough::dialog_content())));
        QVERIFY(play.run_until([] { return shown_page("alchemy"); }));
        auto* page = qobject_cast<alchemy_page*>(shown_page("alchemy"));
        QVERIFY(page && page->panel());

        // The recipe from the bag, its detail's 炼制, then the furnace.
        QAbstractButton* recipe = nullptr;
        QVERIFY(play.run_until([&] {
            for (QLabel* caption : page->findChildren<QLabel*>("CellCaption")) {
                if (caption->isVisible() && caption->text() == "聚气丹") {
                    recipe = caption->parentWidget()->findChild<QAbstractButton*>();
                }
            }
            return recipe != nullptr;
        }));
        QVERIFY(play.tap(recipe));
        QVERIFY(play.wait_for_dialog("丹方详情"));
        QVERIFY(play.tap(PlayThrough::button("炼制", PlayThrough::dialog_content())));
        QVERIFY(play.run_until([] { return !PlayThrough::dialog_shown(); }));
        auto* start = page->findChild<QAbstractButton*>("StartButton");
        QVERIFY(play.run_until([&] { return start->isEnabled(); }));
        const QStringList room = render_check::save_and_check(PlayThrough::window(), "play_alchemy_room.png");
        QVERIFY2(room.isEmpty(), qPrintable(room.join("\n")));
        QVERIFY(play.tap(start));
        QVERIFY(play.run_until([&] { return !play.world_commands("alchemy_start").isEmpty(); }));
        QCOMPARE(play.world_commands("alchemy_start").first().value("ability").toString(), QString("juqi"));

        // The world reports the run: the page shows it, and its back asks before abandoning it.
        play.world->push({{"alchemy", brew(10)}});
        QVERIFY(play.run_until([&] { return page->brewing(); }));
        QVERIFY(play.tap(page->findChild<QAbstractButton*>("BackButton")));
        QVERIFY(play.wait_for_dialog("放弃炼丹"));
        QVERIFY(play.close_dialog());
        QCOMPARE(PlayThrough::screen()->active_page(), QString("alchemy"));

        // Once the run is over the back button leads where the player came from: the world.
        play.world->push({{"alchemy", QJsonObject()}});
        QVERIFY(play.run_until([&] { return !page->brewing(); }));
        QVERIFY(play.tap(page->findChild<QAbstractButton*>("BackButton")));
        QVERIFY(play.run_until([] { return PlayThrough::screen()->active_page() == "world"; }));
        QVERIFY(PlayThrough::find("BattleAspect")->isVisible());
    }

    // The sect's NPCs open the sect page on their tab; the herb garden is collected on the
    // fixture's sect, and the page shows what came back. Each time the page's back button
    // leads to the character page, whose sect page it is.
    void the_sect_npcs_open_their_tabs_and_collect_the_garden()
    {
        PlayThrough::Options options;
        options.npcs = {near("sect_lingyao", "灵药童子", {100, 0}), near("sect_hall", "宗门执事", {-100, 0}),
                        near("sect_renwu", "委托长老", {0, 110}), near("sect_cangjing", "藏经执事", {0, -110})};
        PlayThrough play(options);
        QVERIFY(play.enter());

        QVERIFY(play.talk_to("灵药童子"));
        QVERIFY(play.tap(PlayThrough::button("采摘灵药", PlayThrough::dialog_content())));
        sect_page* sect = nullptr;
        QVERIFY(play.run_until([&] { return sect = qobject_cast<sect_page*>(shown_page("sect")); }));
        QVERIFY(play.run_until([&] { return play.sect->actions().size() == 1; }));
        QCOMPARE(play.sect->actions().first().value("kind").toString(), QString("garden_collect"));
        QVERIFY(play.run_until([&] { return play.toasts().contains("灵药已采摘，已放入背包"); }));
        QCOMPARE(sect->tab(), int(sect_page::TAB_BASE));
        QVERIFY(sect->tab_section(sect_page::TAB_BASE)->isVisible());
        QVERIFY(play.run_until([&] { return !PlayThrough::button("采摘灵药", sect); }));

        const QList<std::pair<QString, QString>> visits{
            {"宗门执事", "宗门事务"}, {"委托长老", "宗门委托"}, {"藏经执事", "宗门商店"}, {"宗门执事", "宗门驻地"}};
        const QList<int> tabs{sect_page::TAB_INFO, sect_page::TAB_TASKS, sect_page::TAB_SHOP, sect_page::TAB_BASE};
        for (int visit = 0; visit <= visits.size(); ++visit) {
            // Back to the character page, and from there to the world for the next NPC.
            QVERIFY(play.tap(sect->findChild<QAbstractButton*>("BackButton")));
            QVERIFY(play.run_until([] { return shown_page("character"); }));
            QVERIFY(play.tap(PlayThrough::find("WorldTab")));
            QVERIFY(play.run_until([] { return PlayThrough::screen()->active_page() == "world"; }));
            if (visit == visits.size()) {
                break;
            }
            QVERIFY(play.talk_to(visits[visit].first));
            QVERIFY(play.tap(PlayThrough::button(visits[visit].second, PlayThrough::dialog_content())));
            QVERIFY(play.run_until([&] { return shown_page("sect") == sect; }));
            QVERIFY2(play.run_until([&] { return sect->tab() == tabs[visit]; }), qPrintable(visits[visit].second));
            QVERIFY(sect->tab_button(tabs[visit])->isChecked());
            QVERIFY(sect->tab_section(tabs[visit])->isVisible());
        }
        QCOMPARE(play.sect->actions().size(), 1);
    }

    // The library keeper: the gongfa page says the player stands at the library; a study goes
    // to the game endpoint and the page shows the points that come back.
    void the_library_keeper_opens_the_gongfa_page_at_the_library()
    {
        PlayThrough::Options options;
        options.npcs = {near("library", "藏经长老", {100, 0})};
        PlayThrough play(options);
        const QJsonObject gongfa{{"id", "gf_chiyan"}, {"tier", 1}, {"points", 120}};
        QJsonArray items = PlayerFixture::game().value("items").toArray();
        items.append(QJsonObject{{"id", "gongfa_page"}, {"name", "功法残页"}, {"kind", "material"}, {"count", 5}});
        play.set_game({{"zhuji", QJsonObject{{"unlocked", true}, {"gongfa", QJsonArray{gongfa}}}}, {"items", items}});
        QObject::connect(play.game, &GameServerFixture::intent_received, play.game, [&](const QJsonObject& intent) {
            if (intent.value("kind") == "gongfa_study") {
                QJsonObject studied = gongfa;
                studied.insert("points", 130);
                play.set_game(
                    {{"zhuji", QJsonObject{{"unlocked", true}, {"gongfa", QJsonArray{studied}}}}, {"items", items}});
            }
        });
        QVERIFY(play.enter());
        QVERIFY(play.talk_to("藏经长老"));
        QVERIFY(play.tap(PlayThrough::button("参悟功法", PlayThrough::dialog_content())));
        GameMenuPage* page = nullptr;
        QVERIFY(play.run_until([&] { return page = shown_page("gongfa"); }));
        QVERIFY(static_cast<zhuji_menu_page*>(page)->at_library());
        QVERIFY(play.run_until([&] {
            auto* hint = page->findChild<QLabel*>("PlaceHint");
            return hint && hint->text().endsWith("已在藏经阁，可直接参悟。");
        }));
        const auto progress = [page] { return page->findChild<QLabel*>("ProgressText"); };
        QVERIFY(play.run_until([&] { return progress() && page->findChild<QAbstractButton*>("Study1"); }));
        const QString before = progress()->text();
        QVERIFY(play.tap(page->findChild<QAbstractButton*>("Study1")));
        QVERIFY(play.run_until([&] { return !play.intents("gongfa_study").isEmpty(); }));
        QCOMPARE(play.intents("gongfa_study").first().value("id").toString(), QString("gf_chiyan"));
        QVERIFY(play.run_until([&] { return progress() && progress()->text() != before; }));
        QVERIFY(play.tap(page->findChild<QAbstractButton*>("BackButton")));
        QVERIFY(play.run_until([] { return PlayThrough::screen()->active_page() == "world"; }));
    }

    // The realm elder opens the realm page; its alchemy button leads to the alchemy page, whose
    // back button returns to the realm, whose back button returns to the character page.
    void the_realm_elder_and_the_way_back_from_alchemy()
    {
        PlayThrough::Options options;
        options.npcs = {near("realm", "境界长老", {100, 0})};
        PlayThrough play(options);
        QVERIFY(play.enter());
        QVERIFY(play.talk_to("境界长老"));
        QVERIFY(play.tap(PlayThrough::button("境界", PlayThrough::dialog_content())));
        GameMenuPage* realm = nullptr;
        QVERIFY(play.run_until([&] { return realm = shown_page("realm"); }));
        QVERIFY(play.tap(realm->findChild<QAbstractButton*>("AlchemyButton")));
        GameMenuPage* alchemy = nullptr;
        QVERIFY(play.run_until([&] { return alchemy = shown_page("alchemy"); }));
        QVERIFY(play.tap(alchemy->findChild<QAbstractButton*>("BackButton")));
        QVERIFY(play.run_until([&] { return shown_page("realm") == realm; }));
        QVERIFY(play.tap(realm->findChild<QAbstractButton*>("BackButton")));
        QVERIFY(play.run_until([] { return shown_page("character"); }));
        QVERIFY(PlayThrough::find<QAbstractButton>("CharacterTab")->isChecked());
    }

    // The shopkeeper opens the market on its shop; a purchase reaches the game endpoint and the
    // card shows the stock that comes back.
    void the_shopkeeper_sells_from_the_market_shop()
    {
        PlayThrough::Options options;
        options.npcs = {near("shop", "掌柜", {100, 0})};
        PlayThrough play(options);
        QObject::connect(play.game, &GameServerFixture::intent_received, play.game, [&](const QJsonObject& intent) {
            if (intent.value("kind") == "shop") {
                QJsonArray offers = PlayerFixture::game().value("offers").toArray();
                QJsonObject first = offers.first().toObject();
                first.insert("remaining", 9);
                offers.replace(0, first);
                play.set_game({{"offers", offers}});
            }
        });
        QVERIFY(play.enter());
        QVERIFY(play.talk_to("掌柜"));
        QVERIFY(play.tap(PlayThrough::button("商店", PlayThrough::dialog_content())));
        GameMenuPage* market = nullptr;
        QVERIFY(play.run_until([&] { return market = shown_page("market"); }));
        QVERIFY(market->findChild<QAbstractButton*>("ShopTab")->isChecked());
        QAbstractButton* card = nullptr;
        QVERIFY(play.run_until([&] {
            for (QLabel* name : market->findChildren<QLabel*>("ShopCardName")) {
                if (name->isVisible() && name->text() == "回春丹") {
                    card = qobject_cast<QAbstractButton*>(name->parentWidget());
                }
            }
            return card != nullptr;
        }));
        const auto limit = [&] { return card->findChild<QLabel*>("ShopCardLimit")->text(); };
        const QString before = limit();
        QVERIFY(play.tap(card));
        QVERIFY(play.wait_for_dialog("商品详情"));
        QVERIFY(play.tap(PlayThrough::button("购买", PlayThrough::dialog_content())));
        QAbstractButton* confirm = nullptr;
        QVERIFY(play.run_until([&] { return confirm = PlayThrough::find<QAbstractButton>("PurchaseConfirm"); }));
        QVERIFY(play.run_until([&] { return confirm->isVisible(); }));
        QVERIFY(play.tap(confirm));
        QVERIFY(play.run_until([&] { return !play.intents("shop").isEmpty(); }));
        QCOMPARE(play.intents("shop").first().value("id").toString(), QString("offer-0"));
        QVERIFY(play.run_until([&] { return !PlayThrough::dialog_shown(); }));
        QVERIFY(play.run_until([&] {
            card = nullptr;
            for (QLabel* name : market->findChildren<QLabel*>("ShopCardName")) {
                if (name->isVisible() && name->text() == "回春丹") {
                    card = qobject_cast<QAbstractButton*>(name->parentWidget());
                }
            }
            return card && limit() != before;
        }));
        QVERIFY(play.tap(PlayThrough::find("WorldTab")));
        QVERIFY(play.run_until([] { return PlayThrough::screen()->active_page() == "world"; }));
    }

    // The smith and the warehouse keeper open their portrait pages; each page's main action
    // reaches the game endpoint and its own back button leads to the bag.
    void the_smith_and_the_warehouse_keeper()
    {
        PlayThrough::Options options;
        options.npcs = {near("enhancement", "铁匠", {100, 0}), near("warehouse", "库管", {-100, 0})};
        PlayThrough play(options);
        QJsonArray items = PlayerFixture::game().value("items").toArray();
        items.append(QJsonObject{{"id", "dust"}, {"name", "灵砂"}, {"kind", "material"}, {"count", 20}});
        play.set_game({{"items", items}});
        QVERIFY(play.enter());
        QVERIFY(play.talk_to("铁匠"));
        QVERIFY(play.tap(PlayThrough::button("强化装备", PlayThrough::dialog_content())));
        GameMenuPage* workshop = nullptr;
        QVERIFY(play.run_until([&] { return workshop = shown_page("enhancement"); }));
        QVERIFY(PlayThrough::find<QAbstractButton>("InventoryTab")->isChecked());
        auto* main = workshop->findChild<QAbstractButton*>("WorkshopMainButton");
        QVERIFY(play.run_until([&] { return main->isVisible() && main->isEnabled(); }));
        QVERIFY(play.tap(main));
        QVERIFY(play.run_until([&] { return !play.intents("upgrade").isEmpty(); }));
        QVERIFY(play.tap(PlayThrough::button("返回背包", workshop)));
        QVERIFY(play.run_until([] { return shown_page("inventory"); }));
        QVERIFY(play.tap(PlayThrough::find("WorldTab")));
        QVERIFY(play.run_until([] { return PlayThrough::screen()->active_page() == "world"; }));

        QVERIFY(play.talk_to("库管"));
        QVERIFY(play.tap(PlayThrough::button("仓库", PlayThrough::dialog_content())));
        GameMenuPage* warehouse = nullptr;
        QVERIFY(play.run_until([&] { return warehouse = shown_page("warehouse"); }));
        QVERIFY(play.tap(warehouse->findChild<QAbstractButton*>("StorageButton")));
        QVERIFY(play.run_until([&] { return !play.intents("store_matching").isEmpty(); }));
        QVERIFY(play.tap(warehouse->findChild<QAbstractButton*>("ReturnToBagButton")));
        QVERIFY(play.run_until([] { return shown_page("inventory"); }));
    }

    // The teleporter opens the world map; a chosen field is confirmed and the world stream
    // carries the transfer; the character arrives there and the map closes.
    void the_teleporter_opens_the_world_map_and_transfers()
    {
        PlayThrough::Options options;
        options.npcs = {near("teleport", "传送使", {100, 0})};
        PlayThrough play(options);
        play.world->add_map({{"id", "bamboo"},
                             {"name", "幽竹林"},
                             {"width", 2048},
                             {"height", 2048},
                             {"theme", "field"},
                             {"obstacles", QJsonArray()}});
        QVERIFY(play.enter());
        QVERIFY(play.talk_to("传送使"));
        QVERIFY(play.tap(PlayThrough::button("传送", PlayThrough::dialog_content())));
        QVERIFY(choose_on_map(play, "bamboo"));
        QVERIFY(play.run_until([&] { return !play.world_commands("transfer").isEmpty(); }));
        QCOMPARE(play.world_commands("transfer").first().value("map_id").toString(), QString("bamboo"));
        QVERIFY(play.run_until([] { return PlayThrough::find<QLabel>("MapName")->text() == "幽竹林"; }));
        QVERIFY(!PlayThrough::screen()->navigation()->atlas());
    }

    // The world map's own button, and its way to the activities page.
    void the_world_map_leads_to_the_activities()
    {
        PlayThrough play;
        QVERIFY(play.enter());
        QVERIFY(play.tap(PlayThrough::find("MapButton")));
        QVERIFY(choose_on_map(play, "qinglan_cavern"));
        QVERIFY(play.run_until([] { return shown_page("activities"); }));
        QVERIFY(!PlayThrough::screen()->navigation()->atlas());
        QVERIFY(PlayThrough::find<QAbstractButton>("ActivitiesTab")->isChecked());
    }
};

QTEST_MAIN(NpcPlayTest)
#include "npc_play_test.moc"
