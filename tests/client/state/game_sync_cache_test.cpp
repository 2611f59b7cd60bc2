/*
 * Checks how a partial server reply is merged into held game sections and when the result is
 * stored. A request starts with begin(), whose ticket carries the hashes to send, and ends with
 * finish(), which merges the reply. The reply holds changed sections in fields, perhaps an item
 * delta, and hashes that name the sections of the new state. A reply that does not fit yields an
 * empty snapshot instead of a half-merged one. The tests of merge_game_sections and game_query
 * call static functions and need no cache, while the later ones follow tickets through
 * overlapping, failed and foreign-context requests.
 */
#include "client/state/game_sync_cache.h"

#include <QtTest>

namespace {

// The count is the part a test varies, so an upserted record can be told from the held one with
// the same id.
QJsonObject item(const QString& id, int count = 1)
{
    return {{"id", id}, {"name", "item " + id}, {"count", count}};
}

QJsonArray bag(const QStringList& ids)
{
    QJsonArray items;
    for (const QString& id : ids) {
        items.append(item(id));
    }
    return items;
}

// A cache holding revision 1 with coins, a cultivation record and a bag of a, b, c.
GameSnapshot held_base()
{
    return GameSnapshot::from_json({{"revision", 1},
                                    {"coins", 100},
                                    {"cultivation", QJsonObject{{"stage", 3}, {"name", "练气三层"}}},
                                    {"items", bag({"a", "b", "c"})}});
}

// The keys must match the sections of held_base(). The values are plain labels, not digests of the
// content, so a merge that recomputed hashes from the data would fail these tests.
QJsonObject held_hashes()
{
    return {{"revision", "r1"}, {"coins", "c1"}, {"cultivation", "k1"}, {"items", "i1"}};
}

// A section that is named in hashes but absent from fields means "unchanged, keep yours".
QJsonObject reply(const QJsonObject& fields, const QJsonObject& hashes)
{
    return {{"sync_version", 1}, {"fields", fields}, {"hashes", hashes}};
}

// The default base is the items hash in held_hashes(), so a delta fits the held bag unless a test
// passes another one.
QJsonObject delta(const QJsonArray& upsert, const QJsonArray& remove, const QJsonArray& order,
                  const QString& base = "i1")
{
    return {{"base", base}, {"upsert", upsert}, {"remove", remove}, {"order", order}};
}

QJsonObject with_delta(const QJsonObject& item_delta)
{
    // The items hash moves from i1 to i2 while fields stays empty, so the delta is the only source
    // for the new bag.
    QJsonObject hashes = held_hashes();
    hashes["items"] = "i2";
    QJsonObject data = reply({}, hashes);
    data["item_delta"] = item_delta;
    return data;
}

QStringList ids_of(const QJsonArray& items)
{
    QStringList ids;
    for (const QJsonValue& record : items) {
        // A record without a text id shows up as an empty string instead of being skipped, so it
        // would be noticed in the comparison.
        ids << record.toObject().value("id").toString();
    }
    return ids;
}

QJsonArray many(int count, const QString& prefix)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        list.append(prefix + QString::number(i));
    }
    return list;
}

}  // namespace

class GameSyncCacheTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The items column is compared only in rows that fit; the others leave it empty.
    void merge_rules_data()
    {
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<QStringList>("items");

        QTest::newRow("unchanged sections only") << reply({}, held_hashes()) << true << QStringList{"a", "b", "c"};
        QTest::newRow("fields not an object")
            << QJsonObject{{"sync_version", 1}, {"fields", 3}, {"hashes", held_hashes()}} << false << QStringList{};
        QTest::newRow("hashes missing") << QJsonObject{{"sync_version", 1}, {"fields", QJsonObject{}}} << false
                                        << QStringList{};
        // Hashes are the list of what exists, so an empty list cannot describe a state and is
        // refused, unlike empty fields, which are normal.
        QTest::newRow("empty hashes") << reply({}, {}) << false << QStringList{};
        // The server claims a section that the client neither holds nor receives. Keeping the rest
        // would leave a hole, so the whole merge fails.
        QJsonObject unknown = held_hashes();
        unknown["market_page"] = "m1";
        QTest::newRow("section neither held nor sent") << reply({}, unknown) << false << QStringList{};
        // Two sources for the same section contradict each other, even though the delta alone
        // would be valid.
        QJsonObject items_and_delta = with_delta(delta({}, {}, QJsonArray{"a", "b", "c"}));
        items_and_delta["fields"] = QJsonObject{{"items", bag({"z"})}};
        QTest::newRow("item delta with items in fields") << items_and_delta << false << QStringList{};
        // Without an items hash the reply says there is no bag, which a delta for the bag
        // contradicts.
        QJsonObject no_items_hash = with_delta(delta({}, {}, QJsonArray{"a", "b", "c"}));
        QJsonObject hashes = held_hashes();
        hashes.remove("items");
        no_items_hash["hashes"] = hashes;
        QTest::newRow("item delta without items hash") << no_items_hash << false << QStringList{};
        // A delta only makes sense on the bag it was computed from: its base "old" differs from
        // the held "i1".
        QTest::newRow("delta: wrong base hash")
            << with_delta(delta({}, {}, QJsonArray{"a", "b", "c"}, "old")) << false << QStringList{};
        QTest::newRow("delta: list not a list")
            << with_delta({{"base", "i1"}, {"upsert", 1}, {"remove", QJsonArray{}}, {"order", QJsonArray{}}}) << false
            << QStringList{};
        QTest::newRow("delta: 2001 order entries")
            << with_delta(delta({}, {}, many(2001, "x"))) << false << QStringList{};
        QTest::newRow("delta: 2001 removals") << with_delta(delta({}, many(2001, "x"), {})) << false << QStringList{};
        QTest::newRow("delta: remove twice")
            << with_delta(delta({}, QJsonArray{"a", "a"}, QJsonArray{"b", "c"})) << false << QStringList{};
        QTest::newRow("delta: remove unknown")
            << with_delta(delta({}, QJsonArray{"q"}, QJsonArray{"a", "b", "c"})) << false << QStringList{};
        QTest::newRow("delta: numeric remove id")
            << with_delta(delta({}, QJsonArray{1}, QJsonArray{"a", "b", "c"})) << false << QStringList{};
        // An id may not be removed and upserted in the same delta, although the order given would
        // match the resulting bag.
        QTest::newRow("delta: upsert removed id")
            << with_delta(delta(QJsonArray{item("a")}, QJsonArray{"a"}, QJsonArray{"a", "b", "c"})) << false
            << QStringList{};
        QTest::newRow("delta: upsert twice")
            << with_delta(delta(QJsonArray{item("d"), item("d")}, {}, QJsonArray{"a", "b", "c", "d"})) << false
            << QStringList{};
        QTest::newRow("delta: numeric upsert id")
            << with_delta(delta(QJsonArray{QJsonObject{{"id", 7}}}, {}, QJsonArray{"a", "b", "c"})) << false
            << QStringList{};
        // The order must name each id of the resulting bag exactly once. Here c is left out; in
        // the next row a, b, b has the right length of three but still lacks c, so comparing
        // lengths would not be enough.
        QTest::newRow("delta: order misses an id")
            << with_delta(delta({}, {}, QJsonArray{"a", "b"})) << false << QStringList{};
        QTest::newRow("delta: order repeats an id")
            << with_delta(delta({}, {}, QJsonArray{"a", "b", "b"})) << false << QStringList{};
        QTest::newRow("delta: numeric order id")
            << with_delta(delta({}, {}, QJsonArray{"a", "b", 3})) << false << QStringList{};
        // Removing a leaves b and c, the upsert replaces b and adds d, and the order then sorts
        // the three as d, c, b.
        QTest::newRow("delta: add, remove, reorder")
            << with_delta(delta(QJsonArray{item("d"), item("b", 9)}, QJsonArray{"a"}, QJsonArray{"d", "c", "b"}))
            << true << QStringList{"d", "c", "b"};
        // An empty bag is a valid outcome. The merge still counts as fitting because the other
        // sections are there.
        QTest::newRow("delta: remove all")
            << with_delta(delta({}, QJsonArray{"a", "b", "c"}, {})) << true << QStringList{};
    }

    void merge_rules()
    {
        QFETCH(QJsonObject, data);
        QFETCH(bool, fits);
        QFETCH(QStringList, items);
        const GameSnapshot merged = GameSyncCache::merge_game_sections(held_base(), data, held_hashes());
        // Failure is reported as an empty snapshot, with no separate error value.
        QCOMPARE(!merged.is_empty(), fits);
        if (fits) {
            QCOMPARE(ids_of(merged.array("items")), items);
        }
    }

    void upserted_record_replaces_the_held_one()
    {
        const GameSnapshot merged = GameSyncCache::merge_game_sections(
            held_base(), with_delta(delta(QJsonArray{item("b", 9)}, {}, QJsonArray{"a", "b", "c"})), held_hashes());
        // The held b had count 1. It is replaced in its place, at index 1, by the record with 9.
        QCOMPARE(merged.array("items").at(1).toObject().value("count").toInt(), 9);
    }

    void item_delta_on_a_first_request_fails()
    {
        // Nothing is held, so there is no bag to apply the delta to, even one that changes
        // nothing.
        QVERIFY(GameSyncCache::merge_game_sections({}, with_delta(delta({}, {}, {})), {}).is_empty());
    }

    void sections_missing_from_hashes_are_dropped()
    {
        QJsonObject hashes = held_hashes();
        // Cultivation is held, but the new hashes no longer name it, so it disappears without an
        // explicit removal. The names come back in alphabetical order.
        hashes.remove("cultivation");
        const GameSnapshot merged = GameSyncCache::merge_game_sections(held_base(), reply({}, hashes), held_hashes());
        QCOMPARE(merged.names(), QStringList({"coins", "items", "revision"}));
    }

    void unchanged_sections_stay_the_same_object()
    {
        const GameSnapshot base = held_base();
        QJsonObject hashes = held_hashes();
        hashes["coins"] = "c2";
        const GameSnapshot merged =
            GameSyncCache::merge_game_sections(base, reply({{"coins", 250}}, hashes), held_hashes());
        // Only coins was sent, so the other sections must still compare equal to those of the
        // base. Rebuilding each section on a merge would defeat this.
        QVERIFY(merged.section("cultivation") == base.section("cultivation"));
        QVERIFY(merged.section("items") == base.section("items"));
        QVERIFY(merged.section("coins") != base.section("coins"));
        QCOMPARE(merged.value("coins").toInt(), 250);
        // The base must stay untouched, because a request still under way may hold it in its
        // ticket.
        QCOMPARE(base.value("coins").toInt(), 100);
    }

    // An empty action is a refresh and spells out the filter defaults; an intent without a filter
    // adds nothing. The market and receipts flags appear only when switched off.
    void query_and_headers_data()
    {
        QTest::addColumn<QJsonObject>("action");
        QTest::addColumn<QJsonObject>("filter");
        QTest::addColumn<bool>("include_market");
        QTest::addColumn<bool>("include_receipts");
        QTest::addColumn<QString>("query");

        const QJsonObject intent{{"kind", "sell"}};
        QTest::newRow("refresh, default filter")
            << QJsonObject{} << QJsonObject{} << true << true << "?page=0&category=0&order=0&query=";
        QTest::newRow("refresh without market")
            << QJsonObject{} << QJsonObject{} << false << true << "?page=0&category=0&order=0&query=&market=0";
        QTest::newRow("refresh without receipts")
            << QJsonObject{} << QJsonObject{} << true << false << "?page=0&category=0&order=0&query=&receipts=0";
        QTest::newRow("refresh without either") << QJsonObject{} << QJsonObject{} << false << false
                                                << "?page=0&category=0&order=0&query=&market=0&receipts=0";
        QTest::newRow("intent, no filter") << intent << QJsonObject{} << true << true << "";
        // With no filter in front, the first flag has to bring the question mark itself; after
        // another parameter it follows an ampersand.
        QTest::newRow("intent, no filter, no market") << intent << QJsonObject{} << false << true << "?market=0";
        QTest::newRow("intent, no filter, no receipts") << intent << QJsonObject{} << true << false << "?receipts=0";
        QTest::newRow("intent, no filter, neither")
            << intent << QJsonObject{} << false << false << "?market=0&receipts=0";
        // The text is percent-encoded as UTF-8, and the space becomes %20, not a plus sign.
        QTest::newRow("intent with filter")
            << intent << QJsonObject{{"page", 2}, {"category", 1}, {"order", 3}, {"query", "青 剑"}} << true << true
            << "?page=2&category=1&order=3&query=%E9%9D%92%20%E5%89%91";
    }

    void query_and_headers()
    {
        QFETCH(QJsonObject, action);
        QFETCH(QJsonObject, filter);
        QFETCH(bool, include_market);
        QFETCH(bool, include_receipts);
        QFETCH(QString, query);
        QCOMPARE(GameSyncCache::game_query(action, filter, include_market, include_receipts), query);
    }

    void first_request_sends_empty_sections()
    {
        GameSyncCache cache;
        const GameSyncCache::Ticket ticket = cache.begin("1:0:acc:ch");
        // With nothing held, the sections header is still sent, as an empty JSON object.
        QCOMPARE(GameSyncCache::sync_headers(ticket.base_hashes),
                 QList<QByteArray>({"X-Game-Sync: 1", "X-Game-Items: 1", "X-Game-Sections: {}"}));
    }

    void misfit_of_the_latest_request_empties_the_cache()
    {
        GameSyncCache cache;
        const auto first = cache.begin("ctx");
        // The first reply must contain every section in fields, because there is nothing to fall
        // back on. It seeds the cache for the misfit below.
        QVERIFY(cache.finish(first, {{"ok", true}, {"data", reply(held_base().to_json(), held_hashes())}}).ok());
        QCOMPARE(cache.hashes(), held_hashes());

        QJsonObject unknown = held_hashes();
        unknown["market_page"] = "m1";
        const auto second = cache.begin("ctx");
        const GameRequestResult result = cache.finish(second, {{"ok", true}, {"data", reply({}, unknown)}});
        QVERIFY(!result.ok());
        // A misfit is turned into an ordinary failed result, whose message tells the player that
        // the sync was incomplete and to try again.
        QCOMPARE(result.api.value("code").toString(), QString("NETWORK_ERROR"));
        QCOMPARE(result.api.value("message").toString(), QString("角色数据同步不完整，请重试"));
        // Dropping the hashes is what makes recovery possible: the next request sends an empty
        // list, as checked below, and no longer builds on a state that did not fit.
        QVERIFY(cache.hashes().isEmpty());
        QCOMPARE(GameSyncCache::sync_headers(cache.begin("ctx").base_hashes).last(), QByteArray("X-Game-Sections: {}"));
    }

    void only_the_latest_of_two_overlapping_requests_stores()
    {
        GameSyncCache cache;
        const auto seed = cache.begin("ctx");
        cache.finish(seed, {{"ok", true}, {"data", reply(held_base().to_json(), held_hashes())}});

        // Both tickets are taken before either finishes, and the replies then arrive in reverse
        // order.
        const auto earlier = cache.begin("ctx");
        const auto later = cache.begin("ctx");
        QJsonObject later_hashes = held_hashes();
        later_hashes["coins"] = "c3";
        const GameRequestResult later_result =
            cache.finish(later, {{"ok", true}, {"data", reply({{"coins", 300}}, later_hashes)}});
        QJsonObject earlier_hashes = held_hashes();
        earlier_hashes["coins"] = "c2";
        const GameRequestResult earlier_result =
            cache.finish(earlier, {{"ok", true}, {"data", reply({{"coins", 200}}, earlier_hashes)}});

        QVERIFY(earlier_result.ok());
        // The older request still gets its own answer, 200 coins with its own hashes, but must not
        // overwrite the 300 that the newer one has stored.
        QCOMPARE(earlier_result.snapshot.value("coins").toInt(), 200);
        QCOMPARE(*earlier_result.section_hashes, earlier_hashes);
        QCOMPARE(later_result.snapshot.value("coins").toInt(), 300);
        QCOMPARE(cache.sections().value("coins").toInt(), 300);
        QCOMPARE(cache.hashes(), later_hashes);
    }

    void whole_reply_passes_through_and_keeps_the_cache()
    {
        GameSyncCache cache;
        const auto seed = cache.begin("ctx");
        cache.finish(seed, {{"ok", true}, {"data", reply(held_base().to_json(), held_hashes())}});
        // The data has no sync fields and is itself the snapshot, as from a server that answers in
        // full.
        const QJsonObject whole{{"ok", true}, {"data", QJsonObject{{"revision", 2}, {"coins", 5}}}};
        const GameRequestResult result = cache.finish(cache.begin("ctx"), whole);
        QCOMPARE(result.api, whole);
        // No section hashes come with such a reply. The cache therefore keeps its earlier sections
        // and hashes together instead of pairing new data with old hashes.
        QVERIFY(!result.section_hashes);
        QCOMPARE(result.snapshot.value("coins").toInt(), 5);
        QCOMPARE(cache.hashes(), held_hashes());
    }

    void another_context_forgets_the_sections()
    {
        GameSyncCache cache;
        const auto seed = cache.begin("one");
        cache.finish(seed, {{"ok", true}, {"data", reply(held_base().to_json(), held_hashes())}});
        // Hashes gathered for context "one" must not be offered for "two", or one character could
        // be merged into another.
        QVERIFY(cache.begin("two").base_hashes.isEmpty());
        cache.clear();
        QVERIFY(cache.sections().is_empty());
        // clear() also forgets the context, not just the sections.
        QVERIFY(cache.context().isEmpty());
    }
};

// Needs only a core application, since the cache and snapshots are plain data.
QTEST_GUILESS_MAIN(GameSyncCacheTest)
#include "game_sync_cache_test.moc"
