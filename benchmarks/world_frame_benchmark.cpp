/*
 * Times how long world frames take to parse, decode and apply, with Google Benchmark. The builders
 * at the top make synthetic JSON, and the benchmark functions feed those bytes either to a bare
 * parser, to world_packet_codec or to a WorldFrameState. Snapshot bytes are built once and shared
 * through function statics, while each delta benchmark builds its own before its loop. Sequence
 * numbers tie the data together: the snapshot is sequence 1 and a delta names the sequence just
 * before its own as its base.
 */
#include "client/world_stream/world_frame_state.h"
#include "client/world_stream/world_packet_codec.h"
#include "core/gzip_codec.h"
#include "core/json_helpers.h"

#include <QJsonDocument>
#include <benchmark/benchmark.h>
#include <simdjson.h>

// Every figure of one kind of frame is measured on the same bytes: Qt's JSON parse alone,
// simdjson's full parse alone, our decode (the worker thread's share) and our apply (the
// main thread's share). The snapshot is the largest that fits the 1 MiB cap, sent gzip;
// the delta moves and hurts each of the 300 entities of the store.
namespace {

const QString GZIP = world_packet_codec::PROTOCOL_GZIP;
constexpr int STORE_ENTITIES = 300;

// Values vary with the index so that entities differ, yet stay the same on every run. Index 45
// gives level 15, health_current 1155 and facing 13 * 0.19635. The id has to keep the form that
// delta_json writes as entity_id, or the deltas would address entities the store does not hold.
QJsonObject world_entity(int index)
{
    return {{"id", QString("monster:%1").arg(index)},
            {"kind", "monster"},
            {"name", QString("山林野狼 %1").arg(index)},
            {"level", 10 + index % 40},
            {"health_current", 1200 - index % 300},
            {"attributes", QJsonObject{{"health", 1200}, {"move_speed", 150}, {"attack_speed", 1.2}}},
            {"position", QJsonObject{{"x", 100.5 + index % 1900}, {"y", 200.25 + index % 1700}}},
            {"facing", (index % 32) * 0.19635},
            {"state", "idle"},
            {"buffs", QJsonArray{QJsonObject{{"id", "slow"}, {"stacks", 1}, {"ends_tick", 4000 + index}}}},
            {"target_id", QString("player:%1").arg(index % 7)}};
}

QJsonObject snapshot(int entities)
{
    QJsonArray enter;
    for (int i = 0; i < entities; ++i) {
        enter.append(world_entity(i));
    }
    return {{"type", "snapshot"}, {"instance", "field:1"}, {"sequence", 1},
            {"tick", 100},        {"self", "monster:0"},   {"map", QJsonObject{{"id", "field"}, {"name", "青云山"}}},
            {"enter", enter}};
}

// The largest snapshot that still fits the 1 MiB cap.
const QByteArray& largest_snapshot_json()
{
    // Grows in steps of 50 and keeps the last JSON that fitted, so the result is less than 50
    // entities short of the cap. The cap is compared with the uncompressed size. The starting 100
    // entities are assumed to fit and are not checked.
    static const QByteArray largest = [] {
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
    }();
    return largest;
}

const QByteArray& snapshot_packet()
{
    static const QByteArray packet = GzipCodec::compress(largest_snapshot_json());
    return packet;
}

// About 44 KB of JSON.
QByteArray delta_json(int sequence)
{
    // Sequence 2 puts every entity at x 302.5 with health_current 898, and sequence 3 at 303.5
    // with 897, so consecutive deltas always change both values. The health term wraps every 100
    // sequences and stays between 801 and 900.
    QJsonArray update;
    for (int i = 0; i < STORE_ENTITIES; ++i) {
        update.append(
            QJsonObject{{"entity_id", QString("monster:%1").arg(i)},
                        {"health_current", 900 - sequence % 100},
                        {"position", QJsonObject{{"x", 300.5 + sequence}, {"y", 200.75 + i}}},
                        {"facing", ((sequence + i) % 32) * 0.19635},
                        {"state", "chase"},
                        {"buffs", QJsonArray{QJsonObject{{"id", "burn"}, {"stacks", 2}, {"ends_tick", 900 + i}}}}});
    }
    return json::compact(QJsonObject{{"type", "delta"},
                                     {"instance", "field:1"},
                                     {"sequence", sequence},
                                     {"base", sequence - 1},
                                     {"tick", 100 + sequence},
                                     {"update", update}});
}

// Pass text as true for plain JSON bytes and false for the gzip packet. A failed decode comes back
// as a default WorldFrame, so a caller that must notice the failure itself calls the codec
// directly, as snapshot_decode does.
WorldFrame decode(const QByteArray& packet, bool text)
{
    return world_packet_codec::decode(packet, text, GZIP).value_or(WorldFrame());
}

// Call this after the timing loop, when state.iterations() holds the final count. The cast makes
// the product of iterations and size 64-bit.
void count_bytes(benchmark::State& state, const QByteArray& bytes)
{
    state.counters["kib"] = bytes.size() / 1024.0;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}

void snapshot_from_json_alone(benchmark::State& state)
{
    const QByteArray& json = largest_snapshot_json();
    for (auto _ : state) {
        benchmark::DoNotOptimize(QJsonDocument::fromJson(json));
    }
    count_bytes(state, json);
}

void snapshot_simdjson_parse_alone(benchmark::State& state)
{
    // simdjson reads a little past the end of its input, so the bytes are copied into a padded
    // buffer first. Doing it here keeps the copy out of the measured time.
    const simdjson::padded_string json(largest_snapshot_json().constData(),
                                       static_cast<std::size_t>(largest_snapshot_json().size()));
    // One parser serves all iterations, so its buffers are reused instead of allocated each time.
    // The root element points into the parser and is valid only until the next parse.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(json).get(root)) {
            state.SkipWithError("simdjson refused the snapshot");
            break;
        }
        benchmark::DoNotOptimize(root);
    }
    count_bytes(state, largest_snapshot_json());
}

// What the stream did before: zlib, then Qt's JSON parse.
void snapshot_zlib_and_from_json(benchmark::State& state)
{
    for (auto _ : state) {
        // The second argument bounds the inflated size; the snapshot was chosen to stay within
        // that same limit.
        const std::optional<QByteArray> json =
            GzipCodec::inflate(snapshot_packet(), world_packet_codec::MAX_FRAME_BYTES);
        benchmark::DoNotOptimize(QJsonDocument::fromJson(json.value_or(QByteArray())));
    }
    state.counters["wire_kib"] = snapshot_packet().size() / 1024.0;
}

// The worker thread's share: libdeflate and simdjson into typed records.
void snapshot_decode(benchmark::State& state)
{
    for (auto _ : state) {
        // The frame lives inside the loop body, so freeing its records is part of the measured
        // time.
        const std::optional<WorldFrame> frame = world_packet_codec::decode(snapshot_packet(), false, GZIP);
        if (!frame) {
            state.SkipWithError("snapshot not decoded");
            break;
        }
        benchmark::DoNotOptimize(frame->enter.size());
    }
    state.counters["wire_kib"] = snapshot_packet().size() / 1024.0;
}

// The main thread's share: a snapshot replaces the store of the one before. As in the
// stream, the replaced store and the handled frame are then freed on the decoding thread.
void snapshot_apply(benchmark::State& state)
{
    WorldFrameState world;
    // Fills the store before the loop, so that the first measured apply also replaces a full
    // store.
    world.apply(decode(snapshot_packet(), false));
    std::size_t entities = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<WorldFrame> frame = decode(snapshot_packet(), false);
        entities = frame->enter.size();
        state.ResumeTiming();
        // Every iteration applies the same sequence 1 snapshot, so the connection state is reset
        // before each one. The reset is counted in the time.
        world.reset_connection();
        if (world.apply(*frame) != WorldFrameState::Outcome::accepted) {
            state.SkipWithError("snapshot not accepted");
            break;
        }
        QHash<QString, WorldEntity> retired = world.take_retired();
        state.PauseTiming();
        // Emptying both here puts the freeing inside the pause. Left to the end of the scope, the
        // destructors would run after ResumeTiming and be measured.
        retired = {};
        frame.reset();
        state.ResumeTiming();
    }
    state.counters["entities"] = static_cast<double>(entities);
}

// Nothing is paused here, unlike in snapshot_apply: the temporary frame is also freed within the
// measured time, and the first iteration starts from an empty store.
void snapshot_decode_and_apply(benchmark::State& state)
{
    WorldFrameState world;
    for (auto _ : state) {
        world.reset_connection();
        if (world.apply(decode(snapshot_packet(), false)) != WorldFrameState::Outcome::accepted) {
            state.SkipWithError("snapshot not accepted");
            break;
        }
        benchmark::DoNotOptimize(world.entities().size());
    }
}

void delta_from_json_alone(benchmark::State& state)
{
    const QByteArray json = delta_json(2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(QJsonDocument::fromJson(json));
    }
    count_bytes(state, json);
}

void delta_simdjson_parse_alone(benchmark::State& state)
{
    const QByteArray bytes = delta_json(2);
    const simdjson::padded_string json(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(json).get(root)) {
            state.SkipWithError("simdjson refused the delta");
            break;
        }
        benchmark::DoNotOptimize(root);
    }
    count_bytes(state, bytes);
}

void delta_decode(benchmark::State& state)
{
    const QByteArray json = delta_json(2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(decode(json, true));
    }
    count_bytes(state, json);
}

// Length of the prepared chain, which covers sequences 2 to 201.
constexpr int DELTAS = 200;

// Deltas in sequence over a store of 300 entities, each moving and hurting every entity.
void delta_apply(benchmark::State& state, bool with_decode)
{
    QList<QByteArray> bytes;
    QList<WorldFrame> frames;
    for (int i = 0; i < DELTAS; ++i) {
        bytes << delta_json(i + 2);
        frames << decode(bytes.last(), true);
    }
    const WorldFrame store = decode(json::compact(snapshot(STORE_ENTITIES)), true);
    WorldFrameState world;
    int next = 0;
    for (auto _ : state) {
        // The last delta leaves the store at sequence 201, but the first one has base 1. Each lap
        // therefore starts by loading the sequence 1 store again, outside the measured time.
        if (next == 0) {
            state.PauseTiming();
            world.reset_connection();
            world.apply(store);
            state.ResumeTiming();
        }
        // at() gives const access, so the prepared frames survive for the next lap. With decoding,
        // the same deltas are read from their bytes instead.
        const auto outcome = with_decode ? world.apply(decode(bytes.at(next), true)) : world.apply(frames.at(next));
        if (outcome != WorldFrameState::Outcome::accepted) {
            state.SkipWithError("delta not accepted");
            break;
        }
        next = (next + 1) % DELTAS;
    }
}

void delta_apply_alone(benchmark::State& state)
{
    delta_apply(state, false);
}

void delta_decode_and_apply(benchmark::State& state)
{
    delta_apply(state, true);
}

}  // namespace

// Snapshots are reported in milliseconds and the much smaller deltas in microseconds.
BENCHMARK(snapshot_from_json_alone)->Unit(benchmark::kMillisecond);
BENCHMARK(snapshot_simdjson_parse_alone)->Unit(benchmark::kMillisecond);
BENCHMARK(snapshot_zlib_and_from_json)->Unit(benchmark::kMillisecond);
BENCHMARK(snapshot_decode)->Unit(benchmark::kMillisecond);
BENCHMARK(snapshot_apply)->Unit(benchmark::kMillisecond);
BENCHMARK(snapshot_decode_and_apply)->Unit(benchmark::kMillisecond);
BENCHMARK(delta_from_json_alone)->Unit(benchmark::kMicrosecond);
BENCHMARK(delta_simdjson_parse_alone)->Unit(benchmark::kMicrosecond);
BENCHMARK(delta_decode)->Unit(benchmark::kMicrosecond);
BENCHMARK(delta_apply_alone)->Unit(benchmark::kMicrosecond);
BENCHMARK(delta_decode_and_apply)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
