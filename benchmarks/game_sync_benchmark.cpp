/*
 * Times the merge of a delta reply into a 2000-item snapshot, beside Qt's JSON parse of the same
 * reply as a yardstick. One lazily built bag feeds both: the merge reads its snapshot, hashes and
 * reply, and the parse works on the reply turned to text. The bag is const and shared, so every
 * pass starts from the same input.
 */
#include "client/state/game_sync_cache.h"
#include "core/json_helpers.h"

#include <QJsonDocument>
#include <benchmark/benchmark.h>

namespace {

constexpr int BAG_SIZE = 2000;

QJsonObject record(int index, int count)
{
    return {{"id", QString("item-%1").arg(index)},
            {"name", QString("灵石 %1").arg(index)},
            {"rank", index % 5 + 1},
            {"count", count},
            {"upgrade", index % 10},
            {"bound", index % 2 == 0}};
}

struct Bag {
    GameSnapshot base;
    QJsonObject base_hashes;
    QJsonObject reply;
};

// A full bag, and a reply whose item delta rewrites every record and reverses the order.
const Bag& full_bag()
{
    static const Bag bag = [] {
        QJsonArray items;
        QJsonArray upsert;
        QJsonArray order;
        for (int i = 0; i < BAG_SIZE; ++i) {
            items.append(record(i, 1));
            upsert.append(record(i, 2));
            // Prepending reverses the ids: after three rounds the order is item-2, item-1, item-0.
            order.prepend(QString("item-%1").arg(i));
        }
        const GameSnapshot base =
            GameSnapshot::from_json({{"revision", 1}, {"coins", 10}, {"capacity", BAG_SIZE}, {"items", items}});
        // The delta's base must name the items hash held here, i1. Coins and capacity keep their
        // hashes in the reply, which therefore carries no value for them.
        const QJsonObject base_hashes{{"revision", "r1"}, {"coins", "c1"}, {"capacity", "p1"}, {"items", "i1"}};
        const QJsonObject reply{
            {"sync_version", 1},
            {"fields", QJsonObject{{"revision", 2}}},
            {"hashes", QJsonObject{{"revision", "r2"}, {"coins", "c1"}, {"capacity", "p1"}, {"items", "i2"}}},
            {"item_delta",
             QJsonObject{{"base", "i1"}, {"upsert", upsert}, {"remove", QJsonArray{}}, {"order", order}}}};
        return Bag{base, base_hashes, reply};
    }();
    return bag;
}

void merge_full_item_delta(benchmark::State& state)
{
    const Bag& bag = full_bag();
    for (auto _ : state) {
        GameSnapshot merged = GameSyncCache::merge_game_sections(bag.base, bag.reply, bag.base_hashes);
        benchmark::DoNotOptimize(merged);
        // The upserts reuse the base's ids and nothing is removed, so a merged bag still holds
        // 2000 items.
        if (merged.array("items").size() != BAG_SIZE) {
            state.SkipWithError("merge failed");
            break;
        }
    }
}

}  // namespace

// The reference for the merge: Qt's parse of the same reply's text.
void from_json_of_the_reply(benchmark::State& state)
{
    // Serialised before the loop, so that only the parse is timed.
    const QByteArray text = json::compact(full_bag().reply);
    for (auto _ : state) {
        benchmark::DoNotOptimize(QJsonDocument::fromJson(text));
    }
    state.counters["kib"] = text.size() / 1024.0;
}

BENCHMARK(merge_full_item_delta)->Unit(benchmark::kMillisecond);
BENCHMARK(from_json_of_the_reply)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
