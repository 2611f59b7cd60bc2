#include "client/world_frame_state.h"
#include "client/world_packet_codec.h"
#include "core/gzip_codec.h"
#include "core/json_helpers.h"

#include <QJsonDocument>
#include <benchmark/benchmark.h>

namespace {

const QString GZIP = world_packet_codec::PROTOCOL_GZIP;

QJsonObject world_entity(int index)
{
    return {{"id", QString("monster:%1").arg(index)},
            {"kind", "monster"},
            {"name", QString("山林野狼 %1").arg(index)},
            {"level", 10 + index % 40},
            {"hp", 1200 - index % 300},
            {"hp_max", 1200},
            {"position", QJsonObject{{"x", 100.5 + index % 1900}, {"y", 200.25 + index % 1700}}},
            {"facing", index % 32},
            {"state", "idle"},
            {"buffs", QJsonArray{QJsonObject{{"id", "slow"}, {"stacks", 1}, {"ends_tick", 4000 + index}}}},
            {"target_id", QString("player:%1").arg(index % 7)}};
}

QJsonObject snapshot(int entities, int sequence = 1)
{
    QJsonArray enter;
    for (int i = 0; i < entities; ++i) {
        enter.append(world_entity(i));
    }
    return {{"type", "snapshot"}, {"instance", "field:1"}, {"sequence", sequence}, {"tick", 100},
            {"self", "monster:0"}, {"map", QJsonObject{{"id", "field"}, {"name", "青云山"}}}, {"enter", enter}};
}

// The largest snapshot that still fits the 1 MiB cap.
QByteArray largest_snapshot_json()
{
    int entities = 100;
    QByteArray json = json::compact(snapshot(entities));
    while (true) {
        const QByteArray larger = json::compact(snapshot(entities + 50));
        if (larger.size() > world_packet_codec::MAX_FRAME_BYTES) {
            return json;
        }
        json = larger;
        entities += 50;
    }
}

// A delta that moves and hurts each of 300 entities: about 40 KB of JSON.
QByteArray delta_json(int sequence)
{
    QJsonArray update;
    for (int i = 0; i < 300; ++i) {
        update.append(QJsonObject{{"entity_id", QString("monster:%1").arg(i)}, {"hp", 900 - sequence % 100},
                                  {"position", QJsonObject{{"x", 300.5 + sequence}, {"y", 200.75 + i}}},
                                  {"facing", (sequence + i) % 32}, {"state", "chase"},
                                  {"buffs", QJsonArray{QJsonObject{{"id", "burn"}, {"stacks", 2}, {"ends_tick", 900 + i}}}}});
    }
    return json::compact(QJsonObject{{"type", "delta"}, {"instance", "field:1"}, {"sequence", sequence},
                                     {"base", sequence - 1}, {"tick", 100 + sequence}, {"update", update}});
}

void decode_and_apply_1mib_gzip_snapshot(benchmark::State& state)
{
    const QByteArray packet = GzipCodec::compress(largest_snapshot_json());
    for (auto _ : state) {
        WorldFrameState world;
        const QJsonObject frame = world_packet_codec::decode(packet, false, GZIP);
        if (world.apply(frame) != WorldFrameState::Outcome::accepted) {
            state.SkipWithError("snapshot not accepted");
            break;
        }
        benchmark::DoNotOptimize(world.entities().size());
    }
    state.counters["wire_kib"] = packet.size() / 1024.0;
}

void from_json_alone_1mib_snapshot(benchmark::State& state)
{
    const QByteArray json = largest_snapshot_json();
    for (auto _ : state) {
        benchmark::DoNotOptimize(QJsonDocument::fromJson(json));
    }
    state.counters["json_kib"] = json.size() / 1024.0;
}

constexpr int DELTAS = 200;

void decode_and_apply_40kb_delta(benchmark::State& state)
{
    QList<QByteArray> deltas;
    for (int i = 0; i < DELTAS; ++i) {
        deltas << delta_json(i + 2);
    }
    WorldFrameState world;
    int next = 0;
    for (auto _ : state) {
        if (next == 0) {
            state.PauseTiming();
            world = WorldFrameState();
            world.apply(snapshot(300));
            state.ResumeTiming();
        }
        const QJsonObject frame = world_packet_codec::decode(deltas.at(next), true, GZIP);
        if (world.apply(frame) != WorldFrameState::Outcome::accepted) {
            state.SkipWithError("delta not accepted");
            break;
        }
        next = (next + 1) % DELTAS;
    }
    state.counters["json_kib"] = deltas.first().size() / 1024.0;
}

void from_json_alone_40kb_delta(benchmark::State& state)
{
    const QByteArray json = delta_json(2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(QJsonDocument::fromJson(json));
    }
    state.counters["json_kib"] = json.size() / 1024.0;
}

}  // namespace

BENCHMARK(decode_and_apply_1mib_gzip_snapshot)->Unit(benchmark::kMillisecond);
BENCHMARK(from_json_alone_1mib_snapshot)->Unit(benchmark::kMillisecond);
BENCHMARK(decode_and_apply_40kb_delta)->Unit(benchmark::kMicrosecond);
BENCHMARK(from_json_alone_40kb_delta)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
