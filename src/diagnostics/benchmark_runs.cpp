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
            // The run replaces the boot screen with the play screen in the same window, as the
            // player has it; its status stands on the window's own overlay layer.
            (new mobile_load_benchmark(GameApp::main_window(), GameApp::client_session(), GameApp::settings()))->show();
        }
    });
}
