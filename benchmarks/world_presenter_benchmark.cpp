#include "client/world_frame.h"
#include "client/world_frame_parser.h"
#include "core/frame_clock.h"
#include "world/game_world_actor.h"
#include "world/game_world_presenter.h"

#include <QApplication>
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
    return {{"id", "field_bench"}, {"theme", "forest"}, {"width", 4096}, {"height", 4096},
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
    return {{"id", QString("player:%1").arg(index)}, {"kind", index % 3 == 0 ? "player" : "monster"},
            {"name", QString("修士%1").arg(index)}, {"position", QJsonObject{{"x", at.x()}, {"y", at.y()}}},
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
    view.push_frame(parse({{"type", "snapshot"}, {"instance", "b"}, {"sequence", 1}, {"tick", 2}, {"self", SELF},
                           {"map", map_record()}, {"enter", enter}}));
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
        const WorldFrame frame = parse({{"instance", "b"}, {"base", sequence}, {"sequence", sequence + 1},
                                        {"tick", 2 * (sequence + 1)}, {"update", update}});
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

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
