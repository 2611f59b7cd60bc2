#include "bootstrap/benchmark_handover.h"

#include "bootstrap/game_app.h"
#include "core/log_categories.h"
#include "diagnostics/mobile_interaction_benchmark.h"
#include "diagnostics/mobile_load_benchmark.h"
#include "ui/screens/game_main_window.h"

#include <QWidget>

BenchmarkHandover::BenchmarkHandover(const QString& benchmark, QWidget* screen) : QObject(screen)
{
    setObjectName(benchmark);
    qCInfo(vt_ui).noquote() << "benchmark build: the run belongs to" << benchmark;
    if (benchmark == INTERACTION) {
        (new mobile_interaction_benchmark(screen))->show();
    } else if (benchmark == LOAD) {
        // The run replaces this screen with the play screen in the same window, as the player
        // has it; its status stands on the window's own overlay layer.
        (new mobile_load_benchmark(GameApp::main_window(), GameApp::client_session(), GameApp::settings()))->show();
    }
}
