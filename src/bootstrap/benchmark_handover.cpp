/*
 * Starts the benchmark from within its constructor, after making the screen its owner and taking
 * the benchmark's name.
 */
#include "bootstrap/benchmark_handover.h"

#include "bootstrap/benchmark_start.h"
#include "core/log_categories.h"

#include <QWidget>

BenchmarkHandover::BenchmarkHandover(const QString& benchmark, QWidget* screen) : QObject(screen)
{
    setObjectName(benchmark);
    qCInfo(vt_ui).noquote() << "benchmark build: the run belongs to" << benchmark;
    benchmark_start::run(benchmark, screen);
}
