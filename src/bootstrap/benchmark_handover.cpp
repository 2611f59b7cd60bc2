#include "bootstrap/benchmark_handover.h"

#include "core/log_categories.h"

BenchmarkHandover::BenchmarkHandover(const QString& benchmark, QObject* parent) : QObject(parent)
{
    setObjectName(benchmark);
    qCInfo(vt_ui).noquote() << "benchmark build: the run belongs to" << benchmark;
}
