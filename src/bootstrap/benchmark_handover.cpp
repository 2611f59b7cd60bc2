#include "bootstrap/benchmark_handover.h"

#include "bootstrap/game_app.h"
#include "core/log_categories.h"
#include "diagnostics/mobile_load_benchmark.h"
#include "ui/game_main_window.h"

#include <QWidget>

BenchmarkHandover::BenchmarkHandover(const QString& benchmark, QWidget* screen) : QObject(screen)
{
    setObjectName(benchmark);
    qCInfo(vt_ui).noquote() << "benchmark build: the run belongs to" << benchmark;
    // The interaction benchmark takes its place here once it exists.
    if (benchmark == LOAD) {
        // The render view is stretched straight into the window, above the scaled view: inside
        // it, every frame would also re-render and rescale the whole screen around the world,
        // which is not what the run measures.
        QWidget* window = GameApp::main_window();
        auto* run = new mobile_load_benchmark(window != nullptr ? window : screen);
        run->show();
        run->raise();
    }
}
