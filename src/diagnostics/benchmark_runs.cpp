#include "diagnostics/benchmark_runs.h"

#include "bootstrap/benchmark_handover.h"
#include "bootstrap/benchmark_start.h"
#include "bootstrap/game_app.h"
#include "diagnostics/mobile_interaction_benchmark.h"
#include "diagnostics/mobile_load_benchmark.h"
#include "ui/screens/game_main_window.h"

#include <QWidget>

void benchmark_runs::install()
{
    benchmark_start::install([](const QString& benchmark, QWidget* screen) {
        if (benchmark == BenchmarkHandover::INTERACTION) {
            (new mobile_interaction_benchmark(screen))->show();
        } else if (benchmark == BenchmarkHandover::LOAD) {
            // The render view is stretched straight into the window, above the scaled view:
            // inside it, every frame would also redraw and rescale the whole screen around the
            // world, which is not what the run measures.
            QWidget* window = GameApp::main_window();
            auto* run = new mobile_load_benchmark(window != nullptr ? window : screen);
            run->show();
            run->raise();
        }
    });
}
