#include "client/world_stream/game_world_stream.h"
#include "main_game/main_game_input.h"
#include "main_game/main_game_screen.h"
#include "platform/process_usage.h"
#include "support/fixture_world.h"
#include "support/play_screen_harness.h"
#include "ui/screens/game_main_window.h"
#include "world/actors/actor_sprite_cell_cache.h"
#include "world/game_world_presenter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QThread>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr double DISPLAY_FRAME = 1.0 / 60.0;
constexpr int DISPLAY_FRAMES_PER_WORLD_FRAME = 3;  // world frames come 20 times a second
constexpr double BYTES_PER_MIB = 1048576.0;
// A phone's window held upright, and a desktop's window the landscape mode fills.
constexpr QSize PORTRAIT_WINDOW{576, 1024};
constexpr QSize LANDSCAPE_WINDOW{1280, 1024};

// The play screen as the player has it: signed in against the fixture server, in the game's
// window with its scaled holder and HUD, its town holding a walking crowd spread over the map
// as the fixture server spreads it (most of it out of view), whose every step comes through
// the world socket and the stream's decoding thread.
struct PlayScene {
    GameMainWindow window;
    PlayScreenHarness harness;
    main_game_screen* screen = nullptr;

    PlayScene(int crowd, bool landscape)
    {
        window.resize(PORTRAIT_WINDOW);
        harness.world->set_crowd(crowd);
        screen = harness.enter();
        window.change_screen(screen);
        window.show();
        if (!harness.wait_until_ready(screen)) return;
        if (landscape) {
            screen->input()->set_window(&window);
            screen->input()->enter_fullscreen();
            window.resize(LANDSCAPE_WINDOW);
        }
        // Settle: the landscape canvas, the map's pictures and the first poses.
        for (int frame = 0; frame < 60; ++frame) {
            harness.frames.step(DISPLAY_FRAME);
            QCoreApplication::processEvents();
        }
    }

    GameWorldStream& stream() const { return *screen->presenter()->stream; }

    // One display frame as the event loop runs it: the frame step applies the world frames
    // waiting, the scene's change reaches the world view, which asks for a repaint, and the
    // window paints what changed, holder and world view beneath.
    void display_frame()
    {
        harness.frames.step(DISPLAY_FRAME);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }

    // The next world frame on its way: sent by the fixture world, read from the socket and
    // decoded on the stream's thread, ready for the client's next display frame.
    bool send_world_frame()
    {
        harness.world->step_crowd(DISPLAY_FRAME * DISPLAY_FRAMES_PER_WORLD_FRAME);
        return world_frame_waits();
    }

    // Whatever the fixture world sent has been read and decoded, ready for the next frame.
    bool world_frame_waits()
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 2000) {
            QCoreApplication::processEvents();
            if (stream().waiting_messages() > 0 && stream().decoded_messages() == stream().waiting_messages()) {
                return true;
            }
            QThread::usleep(100);
        }
        return false;
    }
};

// The 95th percentile of the world view's paint times, in milliseconds.
double p95(std::vector<double> times)
{
    if (times.empty()) {
        return 0.0;
    }
    const auto at = times.begin() + std::ptrdiff_t(double(times.size() - 1) * 0.95);
    std::nth_element(times.begin(), at, times.end());
    return *at;
}

// One display frame of a crowded field: the world frame applied (world view and HUD), the
// view's own step and the window's paint of what changed, holder and world view beneath it. Every third
// display frame brings a world frame, as at 20 world frames and 60 display frames a second.
// The CPU column is the main thread's processor time per display frame; the world's own work
// (writing the frames) is left out. Drawn on the display's platform when there is a display.
void play_frame(benchmark::State& state, bool landscape)
{
    const int crowd = int(state.range(0));
    PlayScene scene(crowd, landscape);
    if (!scene.screen->entry_loading_ready() || scene.stream().entities().size() < crowd) {
        state.SkipWithError("the play screen never showed the crowd");
        return;
    }
    int display_frame = 0;
    double applied = 0;
    std::vector<double> paints;
    const qint64 painted = scene.screen->presenter()->painted_frames();
    state.SetLabel(QGuiApplication::platformName().toStdString());
    for (auto _ : state) {
        if (display_frame++ % DISPLAY_FRAMES_PER_WORLD_FRAME == 0) {
            state.PauseTiming();
            const bool sent = scene.send_world_frame();
            state.ResumeTiming();
            if (!sent) {
                state.SkipWithError("a world frame never arrived");
                return;
            }
            applied += 1;
        }
        const qint64 before = scene.screen->presenter()->painted_frames();
        scene.display_frame();
        if (scene.screen->presenter()->painted_frames() > before) {
            paints.push_back(scene.screen->presenter()->last_paint_ms());
        }
    }
    state.counters["world_frames"] = applied;
    state.counters["paint_p95_ms"] = p95(paints);
    // Pictures of the world that reached the window, per display frame: 1 when every frame did.
    state.counters["world_paints"] = benchmark::Counter(double(scene.screen->presenter()->painted_frames() - painted),
                                                        benchmark::Counter::kAvgIterations);
    state.counters["world_view_ms"] = scene.screen->presenter()->last_frame_ms();
    state.counters["drawn_items"] = scene.screen->presenter()->drawn_items();
    state.counters["rss_MiB"] = double(process_usage::resident_bytes()) / BYTES_PER_MIB;
    // The sprite cells held, four bytes a pixel.
    state.counters["cells_MiB"] = double(ActorSpriteCellCache::held_pixels()) * 4.0 / BYTES_PER_MIB;
}

void BM_play_frame_portrait(benchmark::State& state)
{
    play_frame(state, false);
}
BENCHMARK(BM_play_frame_portrait)->Arg(0)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_play_frame_landscape(benchmark::State& state)
{
    play_frame(state, true);
}
BENCHMARK(BM_play_frame_landscape)->Arg(0)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Text of `length` characters, a different one for every seed.
QString long_text(int length, int seed)
{
    static const QString CHARACTERS = QStringLiteral("天地玄黄宇宙洪荒日月盈昃辰宿列张寒来暑往秋收冬藏");
    QString text;
    text.reserve(length);
    for (int at = 0; at < length; ++at) {
        text += CHARACTERS.at((seed + at) % CHARACTERS.size());
    }
    return text;
}

// The world record that brings the text: a stranger entering beside the own character with
// it as its name, its title or its realm, or the own character's title changing to it.
enum class TextCarrier { name, title, realm, own_title };

QJsonObject carrying_frame(TextCarrier carrier, const QString& text, const QString& own_id, const QString& id)
{
    if (carrier == TextCarrier::own_title) {
        return {{"update", QJsonArray{QJsonObject{{"entity_id", own_id}, {"title", text}}}}};
    }
    QJsonObject stranger{{"id", id},
                         {"kind", carrier == TextCarrier::realm ? "monster" : "player"},
                         {"name", carrier == TextCarrier::name ? text : QStringLiteral("路人")},
                         {"health_current", 100},
                         {"attributes", QJsonObject{{"health", 100}}},
                         {"position", QJsonObject{{"x", 1100}, {"y", 1000}}}};
    if (carrier != TextCarrier::name) {
        stranger.insert(carrier == TextCarrier::title ? "title" : "realm", text);
    }
    return {{"enter", QJsonArray{stranger}}};
}

// The display frame in which a world entity with a long name, title or realm arrives, on the
// play screen of a town with 100 monsters standing about: the frame applied, the new actor's plate
// laid out and drawn, the window painted. Between two arrivals the stranger leaves again and
// the screen settles, untimed; `later_ms` is what the 12 frames after an arrival took (the
// name layout runs in them).
void BM_long_text_arrival(benchmark::State& state)
{
    const auto carrier = TextCarrier(state.range(0));
    const int length = int(state.range(1));
    PlayScene scene(100, false);
    if (!scene.screen->entry_loading_ready()) {
        state.SkipWithError("the play screen never became ready");
        return;
    }
    const QString own_id = scene.stream().self_id();
    int arrival = 0;
    double later_ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString id = QStringLiteral("stranger:%1").arg(++arrival);
        scene.harness.world->push(carrying_frame(carrier, long_text(length, arrival), own_id, id));
        const bool sent = scene.world_frame_waits();
        state.ResumeTiming();
        if (!sent) {
            state.SkipWithError("the world frame never arrived");
            return;
        }
        scene.display_frame();
        state.PauseTiming();
        QElapsedTimer later;
        later.start();
        for (int frame = 0; frame < 12; ++frame) {
            scene.display_frame();
        }
        later_ms += double(later.nsecsElapsed()) / 1e6;
        scene.harness.world->push({{"leave", QJsonArray{id}}});
        scene.world_frame_waits();
        scene.display_frame();
        state.ResumeTiming();
    }
    state.counters["later_ms"] = benchmark::Counter(later_ms, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_long_text_arrival)
    ->ArgsProduct({{int(TextCarrier::name), int(TextCarrier::title), int(TextCarrier::realm),
                    int(TextCarrier::own_title)},
                   {20, 65536}})
    ->ArgNames({"carrier", "length"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
