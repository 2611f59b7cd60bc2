#include "bootstrap/benchmark_handover.h"

#include "core/log_categories.h"
#include "diagnostics/mobile_load_benchmark.h"

#include <QWidget>

BenchmarkHandover::BenchmarkHandover(const QString& benchmark, QWidget* screen) : QObject(screen)
{
    setObjectName(benchmark);
    qCInfo(vt_ui).noquote() << "benchmark build: the run belongs to" << benchmark;
    // The interaction benchmark takes its place here once it exists.
    if (benchmark == LOAD) {
        (new mobile_load_benchmark(screen))->show();
    }
}
