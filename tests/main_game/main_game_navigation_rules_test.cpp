/*
 * Feeds plain values to the navigation rules and compares the answers, without building a screen.
 * The checks are pairs of slots: Qt Test runs the one ending in _data first, then calls its
 * partner once per row, and QFETCH reads the columns by name. They cover which tab owns a page,
 * where a cultivation page leads back to, why a page is refused and what an NPC action opens. A
 * new page or action is covered by adding a row.
 */
#include "main_game/main_game_navigation_rules.h"

#include <QJsonArray>
#include <QtTest>

using Rules = main_game_navigation_rules;
using Route = main_game_navigation_rules::NpcRoute;
using Kind = main_game_navigation_rules::NpcRoute::Kind;
// Test columns hold their values through Qt's meta-type system, and this makes the route known to
// it for addColumn<Route> and QFETCH. The macro has to stay outside any namespace.
Q_DECLARE_METATYPE(main_game_navigation_rules::NpcRoute)

namespace {

// Builds an unlock list with entries for sect and alchemy only. The expected refusals are put
// together from these fields, so realm 筑基, name 宗门 and desc 加入宗门 give 筑基开放宗门 · 加入宗门. Changing a
// text here means changing the rows of the gate test too.
QJsonObject unlocks(bool sect_open, bool alchemy_open)
{
    return {
        {"unlocks",
         QJsonArray{
             QJsonObject{
                 {"id", "sect"}, {"name", "宗门"}, {"realm", "筑基"}, {"desc", "加入宗门"}, {"unlocked", sect_open}},
             QJsonObject{{"id", "alchemy"},
                         {"name", "炼丹"},
                         {"realm", "练气三层"},
                         {"desc", "炼制丹药"},
                         {"unlocked", alchemy_open}}}}};
}

}  // namespace

class MainGameNavigationRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void the_navigation_owner_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("tab");
        // World, character, inventory, activities and market own themselves; the other eight pages
        // belong to inventory or character.
        const std::pair<const char*, const char*> rows[] = {
            {"warehouse", "inventory"}, {"enhancement", "inventory"}, {"leaderboards", "character"},
            {"realm", "character"},     {"alchemy", "character"},     {"sect", "character"},
            {"artifact", "character"},  {"gongfa", "character"},      {"world", "world"},
            {"character", "character"}, {"inventory", "inventory"},   {"activities", "activities"},
            {"market", "market"}};
        for (const auto& [page, tab] : rows) {
            // The page id doubles as the row name, so a failure names the page with the wrong
            // owner.
            QTest::newRow(page) << QString(page) << QString(tab);
        }
    }
    void the_navigation_owner()
    {
        QFETCH(QString, page);
        QFETCH(QString, tab);
        QCOMPARE(Rules::navigation_owner(page), tab);
    }

    // alchemy_return is the back page alchemy already had. It counts only when alchemy is asked
    // for while alchemy is the current page.
    void the_back_pages_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("alchemy_return");
        QTest::addColumn<QString>("back");
        QTest::newRow("realm from anywhere") << "realm"
                                             << "world"
                                             << ""
                                             << "character";
        QTest::newRow("sect from anywhere") << "sect"
                                            << "market"
                                            << ""
                                            << "character";
        QTest::newRow("artifact from character") << "artifact"
                                                 << "character"
                                                 << ""
                                                 << "character";
        QTest::newRow("artifact from world") << "artifact"
                                             << "world"
                                             << ""
                                             << "world";
        QTest::newRow("gongfa from character") << "gongfa"
                                               << "character"
                                               << ""
                                               << "character";
        // Unlike character, inventory is not kept as a back page for gongfa, so the answer falls
        // back to world.
        QTest::newRow("gongfa from inventory") << "gongfa"
                                               << "inventory"
                                               << ""
                                               << "world";
        QTest::newRow("alchemy from realm") << "alchemy"
                                            << "realm"
                                            << ""
                                            << "realm";
        // Taking the current page here would make alchemy its own back page, and going back would
        // lead nowhere.
        QTest::newRow("alchemy again keeps its back page") << "alchemy"
                                                           << "alchemy"
                                                           << "realm"
                                                           << "realm";
        QTest::newRow("alchemy again without one") << "alchemy"
                                                   << "alchemy"
                                                   << ""
                                                   << "world";
        // The remembered realm is out of date: the player now comes from world, so world replaces
        // it.
        QTest::newRow("alchemy from world") << "alchemy"
                                            << "world"
                                            << "realm"
                                            << "world";
    }
    void the_back_pages()
    {
        QFETCH(QString, asked);
        QFETCH(QString, current);
        QFETCH(QString, alchemy_return);
        QFETCH(QString, back);
        QCOMPARE(Rules::cultivation_return(asked, current, alchemy_return), back);
    }

    // An empty refusal means the page may open. Being in a sect lifts the sect lock but not the
    // alchemy lock.
    void the_unlock_gate_data()
    {
        QTest::addColumn<QJsonObject>("game");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("in_sect");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("sect locked, outside a sect")
            << unlocks(false, true) << "sect" << false << "筑基开放宗门 · 加入宗门";
        QTest::newRow("sect locked, in a sect") << unlocks(false, true) << "sect" << true << "";
        QTest::newRow("sect open") << unlocks(true, true) << "sect" << false << "";
        QTest::newRow("alchemy locked") << unlocks(true, false) << "alchemy" << false << "练气三层开放炼丹 · 炼制丹药";
        QTest::newRow("alchemy locked, in a sect")
            << unlocks(true, false) << "alchemy" << true << "练气三层开放炼丹 · 炼制丹药";
        // Without an unlock list nothing is refused: a missing entry counts as open, not as
        // locked.
        QTest::newRow("missing from the list") << QJsonObject() << "sect" << false << "";
        QTest::newRow("realm needs nothing") << unlocks(false, false) << "realm" << false << "";
        QTest::newRow("gongfa needs nothing") << unlocks(false, false) << "gongfa" << false << "";
    }
    void the_unlock_gate()
    {
        QFETCH(QJsonObject, game);
        QFETCH(QString, page);
        QFETCH(bool, in_sect);
        QFETCH(QString, refusal);
        QCOMPARE(Rules::refusal(game, page, in_sect), refusal);
    }

    // A route is a kind plus a target: a page id for cultivation, feature and library, a caption
    // for sect. Shop, map and the default route carry no target.
    void the_npc_router_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<Route>("route");
        QTest::newRow("alchemy") << "alchemy" << Route{Kind::cultivation, "alchemy"};
        QTest::newRow("realm") << "realm" << Route{Kind::cultivation, "realm"};
        QTest::newRow("enhancement") << "enhancement" << Route{Kind::feature, "enhancement"};
        QTest::newRow("warehouse") << "warehouse" << Route{Kind::feature, "warehouse"};
        QTest::newRow("shop") << "shop" << Route{Kind::shop, {}};
        QTest::newRow("teleport") << "teleport" << Route{Kind::map, {}};
        QTest::newRow("sect") << "sect" << Route{Kind::sect, "宗门"};
        QTest::newRow("sect_base") << "sect_base" << Route{Kind::sect, "驻地"};
        QTest::newRow("sect_tasks") << "sect_tasks" << Route{Kind::sect, "委托"};
        QTest::newRow("sect_shop") << "sect_shop" << Route{Kind::sect, "商店"};
        // The target is the same as for sect_base; only the third field tells the two apart.
        QTest::newRow("sect_garden") << "sect_garden" << Route{Kind::sect, "驻地", true};
        QTest::newRow("library") << "library" << Route{Kind::library, "gongfa"};
        QTest::newRow("close") << "close" << Route{};
        // An unknown action gives the same default route as close, so its text is never passed on
        // as a target.
        QTest::newRow("unknown") << "../../etc" << Route{};
    }
    void the_npc_router()
    {
        QFETCH(QString, action);
        QFETCH(Route, route);
        QVERIFY(Rules::npc_route(action) == route);
    }
};

QTEST_MAIN(MainGameNavigationRulesTest)
#include "main_game_navigation_rules_test.moc"
