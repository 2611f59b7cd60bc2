#include "client/world_stream/world_frame.h"
#include "client/world_stream/world_frame_parser.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "diagnostics/mobile_load_benchmark.h"
#include "diagnostics/synthetic_frames.h"
#include "world/actors/game_world_actor.h"
#include "world/game_world_presenter.h"
#include "world/map/map_art.h"

#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr const char* SELF = "player:0";

QJsonObject map_record()
{
    return {{"id", "field_bench"},
            {"theme", "forest"},
            {"width", 4096},
            {"height", 4096},
            {"obstacles", QJsonArray{QJsonObject{{"kind", "rock"}, {"x", 1900}, {"y", 2300}, {"w", 120}, {"h", 60}}}}};
}

// Actors on a grid around the own character, most of them inside the portrait view.
QPointF home(int index)
{
    const int columns = 24;
    return {2048 - 12 * 40 + (index % columns) * 40.0, 2048 - 600 + (index / columns) * 48.0};
}

QJsonObject actor(int index)
{
    const QPointF at = home(index);
    return {{"id", QString("player:%1").arg(index)},      {"kind", index % 3 == 0 ? "player" : "monster"},
            {"name", QString("修士%1").arg(index)},       {"position", QJsonObject{{"x", at.x()}, {"y", at.y()}}},
            {"attributes", QJsonObject{{"health", 100}}}, {"health_current", 50 + index % 50}};
}

WorldFrame parse(const QJsonObject& json)
{
    static WorldFrameParser parser(1 << 26);
    return *parser.parse_json(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

// One frame of a crowded map: a delta in which every actor moves, a frame of the view's own
// work, and the view painted into a 720 x 1280 raster picture.
void BM_world_frame(benchmark::State& state)
{
    const int count = int(state.range(0));
    FrameClock clock;
    GameWorldPresenter view(nullptr, &clock);
    view.resize(720, 1280);
    QJsonArray enter;
    for (int i = 0; i < count; ++i) {
        enter.append(actor(i));
    }
    view.push_frame(parse({{"type", "snapshot"},
                           {"instance", "b"},
                           {"sequence", 1},
                           {"tick", 2},
                           {"self", SELF},
                           {"map", map_record()},
                           {"enter", enter}}));
    for (int i = 0; i < 120 && !view.entry_ready(); ++i) {
        clock.step(1.0 / 60);
    }
    if (!view.entry_ready()) {
        state.SkipWithError("the view never became ready");
        return;
    }
    QImage picture(720, 1280, QImage::Format_RGB32);
    qint64 sequence = 1;
    double items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QJsonArray update;
        const double phase = double(sequence) * 0.3;
        for (int i = 1; i < count; ++i) {
            const QPointF at = home(i) + QPointF(std::cos(phase + i) * 12, std::sin(phase + i) * 12);
            update.append(QJsonObject{{"entity_id", QString("player:%1").arg(i)},
                                      {"position", QJsonObject{{"x", at.x()}, {"y", at.y()}}}});
        }
        // Like the load benchmark's frames: no type, only updates.
        const WorldFrame frame = parse({{"instance", "b"},
                                        {"base", sequence},
                                        {"sequence", sequence + 1},
                                        {"tick", 2 * (sequence + 1)},
                                        {"update", update}});
        ++sequence;
        state.ResumeTiming();
        view.push_frame(frame);
        clock.step(1.0 / 60);
        QPainter painter(&picture);
        view.render(&painter);
        painter.end();
        items += view.drawn_items();
        benchmark::DoNotOptimize(picture);
    }
    state.counters["drawn_items"] = benchmark::Counter(items, benchmark::Counter::kAvgIterations);
    state.counters["view_work_ms"] = view.last_frame_ms();
}
BENCHMARK(BM_world_frame)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The load benchmark's own world: its synthetic actors packed on their grid on the "qingyun"
// map, an update with casts and hits every sixth frame (10 a second at 60), every frame
// stepped and painted into the 720 x 1280 picture. The time is the frame work the load
// benchmark reports: apply, step and paint.
void BM_synthetic_load(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QString prefix = QString::fromUtf8(mobile_load_benchmark::PREFIX);
    // The shared clock: the picture cache hands finished loads over on its frames, and the
    // effects' sheets must have arrived for the frame to cost what it costs on screen.
    FrameClock& clock = FrameClock::instance();
    GameWorldPresenter view(nullptr, &clock);
    view.resize(720, 1280);
    QJsonArray enter;
    QList<QPointF> entered;
    for (int i = 0; i < count; ++i) {
        enter.append(synthetic_frames::entity(prefix, i));
        entered.append(synthetic_frames::entry_position(i));
    }
    const QJsonObject entry = json::object(json::object(map_art::catalog(), "maps"), "qingyun");
    view.push_frame(parse({{"type", "snapshot"},
                           {"instance", "b"},
                           {"sequence", 1},
                           {"tick", 2},
                           {"self", synthetic_frames::id(prefix, 0)},
                           {"map", mobile_load_benchmark::map_record(entry)},
                           {"enter", enter}}));
    for (int i = 0; i < 1200 && !view.entry_ready(); ++i) {
        QCoreApplication::processEvents();
        clock.step(1.0 / 60);
    }
    if (!view.entry_ready()) {
        state.SkipWithError("the view never became ready");
        return;
    }
    QImage picture(720, 1280, QImage::Format_RGB32);
    qint64 sequence = 1;
    const auto update = [&](double elapsed) {
        QJsonObject frame = synthetic_frames::update_frame(prefix, entered, sequence, elapsed);
        frame.insert("instance", "b");
        frame.insert("base", sequence);
        frame.insert("sequence", sequence + 1);
        ++sequence;
        return parse(frame);
    };
    // Two seconds of play before measuring, so the sheets have loaded and the effects run.
    for (int i = 0; i < 120; ++i) {
        if (i % 6 == 0) view.push_frame(update(i / 60.0));
        QCoreApplication::processEvents();
        clock.step(1.0 / 60);
        QPainter painter(&picture);
        view.render(&painter);
    }
    qint64 frames = 0;
    double update_ms = 0;
    double plain_ms = 0;
    QElapsedTimer spent;
    for (auto _ : state) {
        const bool updating = ++frames % 6 == 0;
        if (updating) {
            state.PauseTiming();
            const WorldFrame frame = update(double(frames) / 60);
            state.ResumeTiming();
            spent.start();
            view.push_frame(frame);
        } else {
            spent.start();
        }
        clock.step(1.0 / 60);
        QPainter painter(&picture);
        view.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(picture);
        (updating ? update_ms : plain_ms) += double(spent.nsecsElapsed()) / 1e6;
    }
    state.counters["update_frame_ms"] = update_ms / double(frames / 6);
    state.counters["plain_frame_ms"] = plain_ms / double(frames - frames / 6);
    state.counters["drawn_items"] = view.drawn_items();
}
BENCHMARK(BM_synthetic_load)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace
