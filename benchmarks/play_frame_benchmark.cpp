#include "client/world_stream/game_world_stream.h"
#include "main_game/main_game_input.h"
#include "main_game/main_game_screen.h"
#include "platform/process_usage.h"
#include "support/fixture_world.h"
#include "support/play_screen_harness.h"
#include "ui/screens/game_main_window.h"
#include "world/game_world_presenter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <benchmark/benchmark.h>
#include <memory>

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

    // The next world frame on its way: sent by the fixture world, read from the socket and
    // decoded on the stream's thread, ready for the client's next display frame.
    bool send_world_frame()
    {
        harness.world->step_crowd(DISPLAY_FRAME * DISPLAY_FRAMES_PER_WORLD_FRAME);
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
        scene.harness.frames.step(DISPLAY_FRAME);
        // As the event loop does it: the scene's change reaches the world view, which asks
        // for a repaint, and the window paints what changed, holder and world view beneath.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
    state.counters["world_frames"] = applied;
    // Pictures of the world that reached the window, per display frame: 1 when every frame did.
    state.counters["world_paints"] = benchmark::Counter(double(scene.screen->presenter()->painted_frames() - painted),
                                                        benchmark::Counter::kAvgIterations);
    state.counters["world_view_ms"] = scene.screen->presenter()->last_frame_ms();
    state.counters["drawn_items"] = scene.screen->presenter()->drawn_items();
    state.counters["rss_MiB"] = double(process_usage::resident_bytes()) / BYTES_PER_MIB;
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

}  // namespace
