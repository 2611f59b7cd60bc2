#include "auth/login_screen.h"
#include "ui/kit/underlay_slot.h"
#include "ui/screens/game_main_window.h"
#include "ui/screens/scaled_widget_host.h"

#include <QCoreApplication>
#include <QPixmap>
#include <benchmark/benchmark.h>

namespace {

// The login screen in the window at a phone's full-HD portrait size: the view drawn 1.5 times;
// with a view laid beneath it, as the play screen lays its world, the holder keeps a picture.
struct Scene {
    GameMainWindow window;
    explicit Scene(bool world_beneath)
    {
        window.resize(1080, 1920);
        auto* screen = new login_screen(login_screen::Settings::standard());
        if (world_beneath) {
            new underlay_slot(new QWidget, screen);
        }
        window.change_screen(screen);
        window.show();
        QCoreApplication::processEvents();
    }
};

// What a frame of a world drawn beneath the view costs the view above it: a full repaint
// of the holder over an unchanged view.
void repaint(benchmark::State& state, bool cached)
{
    // Made and freed within the run: a window left to static destruction would outlive the
    // QApplication and crash the program at exit.
    Scene shared(cached);
    QPixmap target(shared.window.size());
    for (auto _ : state) {
        shared.window.view_host()->viewport()->render(&target);
        benchmark::DoNotOptimize(target);
    }
}

void BM_view_repaint(benchmark::State& state)
{
    repaint(state, false);
}
BENCHMARK(BM_view_repaint)->Unit(benchmark::kMillisecond);

void BM_view_repaint_cached(benchmark::State& state)
{
    repaint(state, true);
}
BENCHMARK(BM_view_repaint_cached)->Unit(benchmark::kMillisecond);

}  // namespace
