/*
 * Checks the catalog behind the menu pages in its two states: the shared layout data, which shows
 * preview samples, and a live copy filled from the player fixture. Bag, worn gear and capacity
 * enter through set_player_snapshot, while market rules and listings are read from the separate
 * game member, so a live catalog needs both set. The tests then read back sorted bag views, worn
 * items, shop offers, fee quotes and filtered listings. Each test changes a copy of its own,
 * because the shared catalog serves the whole run.
 */
#include "data/game_menu_catalog.h"
#include "core/json_helpers.h"
#include "support/player_fixture.h"

#include <QJsonArray>
#include <QSet>
#include <QtTest>
#include <limits>

namespace {

// The largest signed 64-bit value, where the fee quotes are expected to stop instead of wrapping
// around.
constexpr qint64 INT64_TOP = std::numeric_limits<qint64>::max();

QJsonObject fixture_inventory()
{
    // Keeps just the two fields that make up an inventory record; the worn gear is passed as a
    // separate argument.
    const QJsonObject game = PlayerFixture::game();
    return {{"capacity", game.value("capacity")}, {"items", game.value("items")}};
}

QJsonObject fixture_equipment()
{
    return PlayerFixture::game().value("equipment").toObject();
}

// Builds a fresh catalog for each caller, so a test may change it freely. The game snapshot is
// assigned after the copy is made, since live_copy is given nothing but the bag and the gear.
GameMenuCatalog live_catalog()
{
    GameMenuCatalog catalog = GameMenuCatalog::shared().live_copy(fixture_inventory(), fixture_equipment());
    catalog.game = PlayerFixture::game_snapshot();
    return catalog;
}

// Keeps one entry per record, even for a record without an id, which gives an empty string. List
// sizes can therefore be compared as well as order.
QStringList ids(const QJsonArray& records)
{
    QStringList out;
    for (const QJsonValue& entry : records) {
        out.append(entry.toObject().value("id").toString());
    }
    return out;
}

// Reads the id of the listing itself, not that of the item inside it.
QStringList listing_ids(const QJsonArray& listings)
{
    return ids(listings);
}

// Writes no "bound" field, which matters in the market tests: there the results must carry that
// flag even though these items come without it.
QJsonObject item(const QString& id, const QString& name, int category, const QString& kind = "material", int rank = 1,
                 double score = 0)
{
    return {{"id", id}, {"name", name}, {"category", category}, {"kind", kind}, {"rank", rank}, {"score", score}};
}

// Live listings as the server sends them, with every case the filter tells apart.
QJsonArray live_listings()
{
    // The differences that count are: "latin" has no in_market_page flag, "own" belongs to the
    // player and has no flag either, "elsewhere" has the flag set to false, "own_shown" is both
    // the player's and on the page, and "no_item" holds a string where an item record belongs. The
    // pill is marked as bound on purpose.
    return {
        QJsonObject{{"id", "sword"},
                    {"price", 900},
                    {"in_market_page", true},
                    {"item", item("i1", "引气·青霄剑", 1, "equipment", 3)}},
        QJsonObject{{"id", "latin"}, {"price", 50}, {"item", item("i2", "Jade Sword", 1, "equipment", 2)}},
        QJsonObject{{"id", "pill"},
                    {"price", 300},
                    {"in_market_page", true},
                    {"item", QJsonObject{{"id", "i3"}, {"name", "回春丹"}, {"category", 2}, {"bound", true}}}},
        QJsonObject{{"id", "own"}, {"price", 10}, {"own", true}, {"item", item("i4", "灵草", 3)}},
        QJsonObject{{"id", "elsewhere"}, {"price", 5}, {"in_market_page", false}, {"item", item("i5", "玄铁", 3)}},
        QJsonObject{{"id", "no_item"}, {"price", 1}, {"item", "i6"}},
        QJsonObject{{"id", "own_shown"},
                    {"price", 700},
                    {"own", true},
                    {"in_market_page", true},
                    {"item", item("i7", "青铜剑", 1, "equipment", 1)}},
    };
}

}  // namespace

class GameMenuCatalogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layout_data_names_every_slot_the_player_wears()
    {
        const GameMenuCatalog& layout = GameMenuCatalog::shared();
        QVERIFY(layout.show_preview_samples);
        QCOMPARE(layout.equipment_slots.size(), 10);
        const QJsonObject worn = fixture_equipment();
        QSet<QString> sides;
        for (const QJsonValue& entry : layout.equipment_slots) {
            const QJsonObject slot = entry.toObject();
            // Each layout slot must exist as a key in the fixture's equipment, so a misspelt slot
            // id fails here with its name.
            QVERIFY2(worn.contains(slot.value("id").toString()), qPrintable(slot.value("id").toString()));
            QVERIFY(!slot.value("label").toString().isEmpty());
            sides.insert(slot.value("side").toString());
        }
        // Comparing sets asks for both at once: each side is used by some slot, and no slot names
        // a third side.
        QCOMPARE(sides, (QSet<QString>{"left", "right"}));
        QCOMPARE(layout.slot_label("weapon"), QStringLiteral("武器"));
        // An unknown slot still gets a general label to show, while its record below comes back
        // empty.
        QCOMPARE(layout.slot_label("wings"), QStringLiteral("装备位"));
        QVERIFY(layout.equipment_slot("wings").isEmpty());
        QVERIFY(layout.equipment_slot("").isEmpty());
        // Index 0 is the entry for everything, which matches category 0 acting as "no filter" in
        // the bag and market tests.
        QCOMPARE(layout.inventory_categories.value(0), QStringLiteral("全部"));
        QCOMPARE(layout.market_categories.value(0), QStringLiteral("全部"));
        QVERIFY(!layout.activity_categories.isEmpty());
        for (const QString& id : {QStringLiteral("weapon"), QStringLiteral("armor")}) {
            QCOMPARE(layout.equipment_for(id).value("equipped").toBool(), true);
        }
    }

    void lookups_return_copies()
    {
        // Takes a copy instead of a reference, so the changes further down stay out of the shared
        // catalog that later tests read.
        GameMenuCatalog catalog = GameMenuCatalog::shared();
        QJsonObject slot = catalog.equipment_slot("weapon");
        slot.insert("label", "changed");
        QCOMPARE(catalog.slot_label("weapon"), QStringLiteral("武器"));
        // The changed record is a value of its own, so a second lookup must still give the old
        // name.
        QJsonObject sword = catalog.find_preview_item("sample_sword");
        sword.insert("name", "changed");
        QCOMPARE(catalog.find_preview_item("sample_sword").value("name").toString(), QStringLiteral("引气·青霄剑"));
        // A page's copy changes without touching the layout data.
        catalog.show_preview_samples = false;
        catalog.equipment_slots = {};
        QVERIFY(GameMenuCatalog::shared().show_preview_samples);
        QCOMPARE(GameMenuCatalog::shared().equipment_slots.size(), 10);
    }

    // The accepted range is 1 to 500, and a missing capacity counts as 100. So -4 becomes 1, 900
    // becomes 500, and 120 passes unchanged.
    void capacity_is_clamped_data()
    {
        QTest::addColumn<QJsonValue>("capacity");
        QTest::addColumn<int>("expected");
        QTest::newRow("zero") << QJsonValue(0) << 1;
        QTest::newRow("negative") << QJsonValue(-4) << 1;
        QTest::newRow("huge") << QJsonValue(900) << 500;
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << 100;
        QTest::newRow("plain") << QJsonValue(120) << 120;
    }

    void capacity_is_clamped()
    {
        QFETCH(QJsonValue, capacity);
        QFETCH(int, expected);
        GameMenuCatalog catalog;
        QJsonObject inventory{{"items", QJsonArray()}};
        // An undefined value stands for a key that is not there at all, so that row sends an
        // inventory without "capacity".
        if (!capacity.isUndefined()) {
            inventory.insert("capacity", capacity);
        }
        catalog.set_player_snapshot(inventory, {});
        QCOMPARE(catalog.preview_bag_capacity, expected);
    }

    void same_hashes_touch_nothing()
    {
        GameMenuCatalog catalog = live_catalog();
        const QJsonObject hashes{{"items", "a"}, {"equipment", "b"}, {"capacity", "c"}};
        // The first call with these hashes makes them the known ones. The next call sends other
        // contents under the same hashes and must be ignored, which leaves 25 items, capacity 120
        // and the weapon in place.
        catalog.set_player_snapshot(fixture_inventory(), fixture_equipment(), hashes);
        catalog.set_player_snapshot({{"capacity", 7}, {"items", QJsonArray{item("x", "x", 1)}}}, {}, hashes);
        QCOMPARE(catalog.inventory_count(), 25);
        QCOMPARE(catalog.preview_bag_capacity, 120);
        QCOMPARE(catalog.equipment_for("weapon").value("id").toString(), QStringLiteral("eq-weapon-1"));
        // Other hashes are accepted.
        catalog.set_player_snapshot({{"capacity", 7}, {"items", QJsonArray{item("x", "x", 1), 5}}}, {},
                                    {{"items", "z"}, {"equipment", "b"}, {"capacity", "c"}});
        QCOMPARE(catalog.inventory_count(), 1);  // the entry that is not a record is dropped
        // The "capacity" hash is still "c", yet the new capacity is taken: the changed "items"
        // hash alone was enough for this snapshot to be read.
        QCOMPARE(catalog.preview_bag_capacity, 7);
        QVERIFY(catalog.equipment_for("weapon").isEmpty());
    }

    void views_live_until_the_items_change()
    {
        GameMenuCatalog catalog = live_catalog();
        // Keeps hold of the first view for the whole test, so that later calls can be compared
        // with it by identity and not just by content.
        const auto all = catalog.inventory_view(0, 3);
        QCOMPARE(all->size(), 25);
        // The same category and order give back the very same view, with no second sort. Another
        // order has a view of its own.
        QVERIFY(catalog.inventory_view(0, 3) == all);
        QVERIFY(catalog.inventory_view(0, 1) != all);

        QJsonObject equipment = fixture_equipment();
        equipment.remove("weapon");
        // No hashes are sent here, and the inventory is a newly built but equal record. The view
        // must survive, because only the worn gear differs.
        catalog.set_player_snapshot(fixture_inventory(), equipment);
        QVERIFY(catalog.inventory_view(0, 3) == all);
        QVERIFY(catalog.equipment_for("weapon").isEmpty());

        QJsonObject inventory = fixture_inventory();
        QJsonArray items = inventory.value("items").toArray();
        // One item fewer is a real change of the bag, so the next request has to build a new view
        // with 24 entries.
        items.removeLast();
        inventory.insert("items", items);
        catalog.set_player_snapshot(inventory, equipment);
        const auto rebuilt = catalog.inventory_view(0, 3);
        QVERIFY(rebuilt != all);
        QCOMPARE(rebuilt->size(), 24);
        QCOMPARE(all->size(), 25);  // a holder of the old view keeps what it had
    }

    // The order numbers are 0 as stored, 1 by rank, 2 by name and 3 by score. Each row names just
    // the start and end of the 25 items, which is enough to tell the orders apart.
    void fixture_bag_in_each_order_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("head");
        QTest::addColumn<QStringList>("tail");
        // Used twice, since an unknown order number must leave the bag exactly as order 0 does.
        const QStringList stored_head{"eq-weapon-1", "eq-weapon-2", "eq-helmet-1"};
        QTest::newRow("stored") << 0 << stored_head << QStringList{"mat-herb", "chest-1"};
        // Rank 3 first, each rank in stored order.
        QTest::newRow("rank") << 1 << QStringList{"eq-weapon-2", "eq-helmet-1", "eq-armor-2"}
                              << QStringList{"pill-mp-1", "mat-iron"};
        // By character codes: 上 (U+4E0A) comes first, 青 (U+9752) last.
        QTest::newRow("name") << 2 << QStringList{"eq-helmet-1", "eq-token-1", "eq-bracelet-2"}
                              << QStringList{"pill-mp-1", "eq-boots-1", "eq-weapon-1"};
        // Gear first (no scores, so by rank), then the rest as stored.
        QTest::newRow("score") << 3 << QStringList{"eq-weapon-2", "eq-helmet-1", "eq-armor-2"}
                               << QStringList{"pill-hp-1", "pill-mp-1", "mat-iron", "mat-herb", "chest-1"};
        QTest::newRow("unknown order sorts nothing") << 9 << stored_head << QStringList{"mat-herb", "chest-1"};
    }

    void fixture_bag_in_each_order()
    {
        QFETCH(int, order);
        QFETCH(QStringList, head);
        QFETCH(QStringList, tail);
        const GameMenuCatalog catalog = live_catalog();
        const QStringList sorted = ids(catalog.inventory_items(0, order));
        // Checked before the slices, because the tail is cut by counting back from this size: a
        // tail of 5 starts at index 20.
        QCOMPARE(sorted.size(), 25);
        QCOMPARE(sorted.mid(0, head.size()), head);
        QCOMPARE(sorted.mid(sorted.size() - tail.size()), tail);
        // The view and the plain list are two ways to the same result and must not drift apart.
        QCOMPARE(ids(*catalog.inventory_view(0, order)), sorted);
        // 25 different ids show that sorting neither lost an item nor repeated one.
        QCOMPARE(QSet<QString>(sorted.begin(), sorted.end()).size(), 25);
    }

    void name_order_is_by_character_codes()
    {
        GameMenuCatalog catalog;
        // With the samples off, the items set below are the ones that get sorted.
        catalog.show_preview_samples = false;
        catalog.set_player_snapshot(
            {{"items", QJsonArray{item("b", "b", 0), item("cjk", "剑", 0), item("A", "A", 0),
                                  item("astral", "\U0001F600", 0), item("wide", "\uFF01", 0), item("a", "a", 0)}}},
            {});
        // The codes rise from A (U+0041), a (U+0061) and b (U+0062) to 剑 (U+5251), the wide sign
        // (U+FF01) and the emoji (U+1F600). The last two catch a comparison by UTF-16 units: the
        // emoji begins with the surrogate D83D, which is below FF01 and would put it too early.
        QCOMPARE(ids(catalog.inventory_items(0, 2)), (QStringList{"A", "a", "b", "cjk", "wide", "astral"}));
    }

    void score_order_puts_gear_first()
    {
        const QJsonArray items{
            item("herb", "灵草", 3),
            item("low", "low", 1, "equipment", 2, 80),
            item("tie_low_rank", "t1", 1, "equipment", 1, 100.0),
            item("pill", "丹", 2),
            item("best", "best", 1, "equipment", 1, 150),
            item("tie_high_rank", "t2", 1, "equipment", 4, 100.0000001),
        };
        // Score goes before rank: "best" leads with 150 although its rank is 1, and "low" with 80
        // comes after both entries near 100 although its rank 2 is above that of "tie_low_rank".
        // Of those two, rank 4 stands before rank 1. Herb and pill are not equipment, so they
        // follow in their stored order.
        QCOMPARE(ids(GameMenuCatalog::sort_by_score(items)),
                 (QStringList{"best", "tie_high_rank", "tie_low_rank", "low", "herb", "pill"}));
        GameMenuCatalog catalog;
        catalog.show_preview_samples = false;
        catalog.set_player_snapshot({{"items", items}}, {});
        QCOMPARE(ids(*catalog.inventory_view(0, 3)).first(), QStringLiteral("best"));
        // Category 1 removes herb and pill but keeps the score order of the gear. The line below
        // filters by category 3 without sorting.
        QCOMPARE(ids(*catalog.inventory_view(1, 3)), (QStringList{"best", "tie_high_rank", "tie_low_rank", "low"}));
        QCOMPARE(ids(catalog.inventory_items(3, 0)), (QStringList{"herb"}));
    }

    // A slot holds the id of an item, and equipment_for has to find the record for that id in the
    // bag. An unknown slot and an id that the bag does not hold both give an empty record.
    void items_worn_in_slots()
    {
        const GameMenuCatalog catalog = live_catalog();
        const QJsonObject weapon = catalog.equipment_for("weapon");
        QCOMPARE(weapon.value("id").toString(), QStringLiteral("eq-weapon-1"));
        QVERIFY(weapon.value("equipped").toBool());
        QVERIFY(catalog.equipment_for("wings").isEmpty());

        // The first catalog is const, so the variant with the unknown id is made on a copy.
        GameMenuCatalog missing = catalog;
        QJsonObject equipment = fixture_equipment();
        equipment.insert("weapon", "eq-not-in-bag");
        missing.set_player_snapshot(fixture_inventory(), equipment);
        QVERIFY(missing.equipment_for("weapon").isEmpty());
    }

    void preview_items_only_while_samples_show()
    {
        QCOMPARE(GameMenuCatalog::shared().find_preview_item("jade").value("name").toString(), QStringLiteral("灵玉"));
        // While samples show, the item count is that of the preview items, not that of a player's
        // bag.
        QCOMPARE(GameMenuCatalog::shared().inventory_count(), GameMenuCatalog::shared().preview_items.size());
        const GameMenuCatalog catalog = live_catalog();
        QVERIFY(catalog.find_preview_item("jade").isEmpty());
        // The samples are still present in the live copy, so it is the flag that hides them from
        // the lookup and not an empty list.
        QVERIFY(!catalog.preview_items.isEmpty());
        QCOMPARE(catalog.inventory_count(), 25);
    }

    void system_shop_offers()
    {
        const GameMenuCatalog catalog = live_catalog();
        const QJsonArray coin = catalog.system_shop_items("coin");
        QVERIFY(!coin.isEmpty());
        for (const QJsonValue& offer : coin) {
            QCOMPARE(offer.toObject().value("currency").toString(), QStringLiteral("coin"));
            // Live offers carry no "source" on their items, unlike the preview offer checked
            // further down.
            QVERIFY(!offer.toObject().value("item").toObject().contains("source"));
        }
        // A currency without offers gives an empty list, not the offers of another currency.
        QVERIFY(catalog.system_shop_items("jade_coin").isEmpty());

        const GameMenuCatalog& layout = GameMenuCatalog::shared();
        // The preview offer delivers the full sample item, here with the bound flag set and the
        // shop named as its source.
        const QJsonObject pill = layout.system_shop_items("spirit").first().toObject();
        QCOMPARE(pill.value("item").toObject().value("id").toString(), QStringLiteral("sample_pill"));
        QVERIFY(pill.value("item").toObject().value("bound").toBool());
        QCOMPARE(pill.value("item").toObject().value("source").toString(), QStringLiteral("系统商店"));
        const QJsonObject jade = layout.system_shop_items("coin").first().toObject();
        QCOMPARE(jade.value("item").toObject().value("bound").toBool(), false);
    }

    void market_rules_as_sent_or_defaults()
    {
        GameMenuCatalog catalog;
        // A catalog without a snapshot has no rules to read and falls back to the defaults.
        QCOMPARE(catalog.market_rules(), GameMenuCatalog::default_market_rules());
        QCOMPARE(catalog.market_rules().value("minimum_price").toInt(), 2);
        QCOMPARE(catalog.market_rules().value("maximum_price").toInt(), 1000000);
        catalog.game = PlayerFixture::game_snapshot();
        QCOMPARE(catalog.market_rules(), PlayerFixture::game().value("market_rules").toObject());
        // The fixture's maximum differs from the default 1000000 by one, so this shows that the
        // rules sent with the snapshot were used.
        QCOMPARE(catalog.market_rules().value("maximum_price").toInt(), 999999);
    }

    // The fee is worked out for one piece, rounded up, raised to the minimum unit fee and then
    // multiplied by the quantity. With the default 5%, a price of 21 gives 1.05, so 2 per piece
    // and 20 for ten pieces; taking 5% of the total 210 would give 11 instead.
    void fee_quote_data()
    {
        QTest::addColumn<QJsonObject>("rules");
        QTest::addColumn<qint64>("price");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("fee");
        QTest::addColumn<qint64>("net");
        const QJsonObject none;
        // The numbers are written with LL because the columns are qint64 and Qt Test expects
        // streamed values of exactly the column's type.
        QTest::newRow("2: the minimum unit fee") << none << 2LL << 1LL << 2LL << 1LL << 1LL;
        QTest::newRow("20: 5% is exactly 1") << none << 20LL << 1LL << 20LL << 1LL << 19LL;
        QTest::newRow("21: rounds up to 2") << none << 21LL << 1LL << 21LL << 2LL << 19LL;
        QTest::newRow("100") << none << 100LL << 1LL << 100LL << 5LL << 95LL;
        QTest::newRow("101") << none << 101LL << 1LL << 101LL << 6LL << 95LL;
        QTest::newRow("21 x 10") << none << 21LL << 10LL << 210LL << 20LL << 190LL;
        // The minimum applies even at price 0, so three pieces cost 3 in fees and the net amount
        // goes below zero.
        QTest::newRow("free price still pays the minimum") << none << 0LL << 3LL << 0LL << 3LL << -3LL;
        QTest::newRow("no pieces") << none << 500LL << 0LL << 0LL << 0LL << 0LL;
        const QJsonObject steep{{"currency", "coin"},
                                {"fee_percent", 10},
                                {"minimum_unit_fee", 5},
                                {"minimum_price", 1},
                                {"maximum_price", 100}};
        // 10% of 30 is 3, which is below this rule set's minimum of 5, so two pieces cost 10. In
        // the next row 10% of 91 is 9.1, which rounds up to 10 and passes the minimum.
        QTest::newRow("server minimum") << steep << 30LL << 2LL << 60LL << 10LL << 50LL;
        QTest::newRow("server percent") << steep << 91LL << 1LL << 91LL << 10LL << 81LL;
        QTest::newRow("missing field keeps its default")
            << QJsonObject{{"fee_percent", 10}} << 5LL << 1LL << 5LL << 1LL << 4LL;
        // One twentieth of the top value is 461168601842738790.35, rounded up to ...791.
        // Multiplying the price by 5 first would not fit in 64 bits, so the calculation must not
        // do that in a plain qint64.
        QTest::newRow("largest price") << none << INT64_TOP << 1LL << INT64_TOP << 461168601842738791LL
                                       << INT64_TOP - 461168601842738791LL;
        // The exact total is 10^23 and the exact fee 5 x 10^21, both far above the limit. The net
        // of 9.5 x 10^22 is also held at the top; subtracting the two limited values would give 0.
        QTest::newRow("total beyond 64 bits stops at the top")
            << none << 1000000000000LL << 100000000000LL << INT64_TOP << INT64_TOP << INT64_TOP;
    }

    void fee_quote()
    {
        QFETCH(QJsonObject, rules);
        QFETCH(qint64, price);
        QFETCH(qint64, quantity);
        QFETCH(qint64, total);
        QFETCH(qint64, fee);
        QFETCH(qint64, net);
        GameMenuCatalog catalog;
        // Empty rules mean that nothing is set, so those rows run on the defaults. Other rows
        // replace the rules, possibly with just some of the fields.
        if (!rules.isEmpty()) {
            catalog.game.set_value("market_rules", rules);
        }
        const GameMenuCatalog::MarketQuote quote = catalog.market_quote(price, quantity);
        QCOMPARE(quote.total, total);
        QCOMPARE(quote.fee, fee);
        QCOMPARE(quote.net, net);
    }

    void market_filter_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("own");
        QTest::addColumn<QStringList>("expected");
        // A missing in_market_page flag counts as shown for "latin" but not for the player's own
        // listing. "elsewhere" is hidden by its false flag, and "no_item" is dropped because it
        // has no item record.
        QTest::newRow("defaults") << 0 << "" << 0 << false << QStringList{"sword", "latin", "pill", "own_shown"};
        QTest::newRow("category") << 1 << "" << 0 << false << QStringList{"sword", "latin", "own_shown"};
        QTest::newRow("keyword 剑") << 0 << "剑" << 0 << false << QStringList{"sword", "own_shown"};
        // Matches the item name "Jade Sword" whatever the case. The listing whose id is "sword" is
        // not found, so the keyword is not compared with listing ids.
        QTest::newRow("keyword in another case") << 0 << "sWORD" << 0 << false << QStringList{"latin"};
        // The prices in this order are 50, 300, 700 and 900.
        QTest::newRow("price ascending") << 0 << "" << 1 << false << QStringList{"latin", "pill", "own_shown", "sword"};
        QTest::newRow("price descending")
            << 0 << "" << 2 << false << QStringList{"sword", "own_shown", "pill", "latin"};
        QTest::newRow("unknown order keeps listing order")
            << 0 << "" << 7 << false << QStringList{"sword", "latin", "pill", "own_shown"};
        // The player's own listings appear whether or not they are on the market page, and the
        // other filters still apply to them, as the next row shows.
        QTest::newRow("own listings") << 0 << "" << 0 << true << QStringList{"own", "own_shown"};
        QTest::newRow("own with a filter") << 3 << "灵" << 0 << true << QStringList{"own"};
        QTest::newRow("nothing matches") << 2 << "剑" << 0 << false << QStringList{};
    }

    void market_filter()
    {
        QFETCH(int, category);
        QFETCH(QString, keyword);
        QFETCH(int, order);
        QFETCH(bool, own);
        QFETCH(QStringList, expected);
        GameMenuCatalog catalog = live_catalog();
        catalog.game.set_value("listings", live_listings());
        const QJsonArray found = catalog.market_items(category, keyword, order, own);
        QCOMPARE(listing_ids(found), expected);
        for (const QJsonValue& listing : found) {
            // The default of true makes a missing flag fail as well, so each result must say
            // "bound": false outright, even for the pill that was sent as bound.
            QCOMPARE(listing.toObject().value("item").toObject().value("bound").toBool(true), false);
        }
    }

    void market_filter_on_preview_samples()
    {
        const GameMenuCatalog& layout = GameMenuCatalog::shared();
        // The samples are divided by the last argument: the market shows two listings and the
        // player's own list shows the third.
        QCOMPARE(listing_ids(layout.market_items(0, "", 0)), (QStringList{"sample_listing_1", "sample_listing_2"}));
        QCOMPARE(listing_ids(layout.market_items(0, "", 0, true)), (QStringList{"sample_listing_3"}));
        const QJsonObject sword = layout.market_items(0, "青霄", 0).first().toObject();
        QCOMPARE(sword.value("item").toObject().value("name").toString(), QStringLiteral("引气·青霄剑"));
        QCOMPARE(sword.value("item").toObject().value("bound").toBool(true), false);  // bound in the bag
        // The live listings of the snapshot are not read while samples show.
        GameMenuCatalog copy = layout;
        copy.game.set_value("listings", live_listings());
        // The live listings would give four results with these arguments, so two means that the
        // samples were still the source.
        QCOMPARE(copy.market_items(0, "", 0).size(), 2);
        // The fixture has no listings at all: a live page shows none.
        QVERIFY(live_catalog().market_items(0, "", 0).isEmpty());
    }
};

QTEST_GUILESS_MAIN(GameMenuCatalogTest)
#include "game_menu_catalog_test.moc"
