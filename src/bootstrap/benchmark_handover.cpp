#include "bootstrap/benchmark_handover.h"

#include "core/log_categories.h"
#include "diagnostics/mobile_interaction_benchmark.h"
#include "diagnostics/mobile_load_benchmark.h"

#include <QWidget>

BenchmarkHandover::BenchmarkHandover(const QString& benchmark, QWidget* screen) : QObject(screen)
{
    setObjectName(benchmark);
    qCInfo(vt_ui).noquote() << "benchmark build: the run belongs to" << benchmark;
    if (benchmark == INTERACTION) {
        (new mobile_interaction_benchmark(screen))->show();
    } else if (benchmark == LOAD) {
        (new mobile_load_benchmark(screen))->show();
    }
}
