/*
 * Keeps one process-wide start function, which install replaces and run calls.
 */
#include "bootstrap/benchmark_start.h"

namespace {

benchmark_start::Handler& installed()
{
    static benchmark_start::Handler handler;
    return handler;
}

}  // namespace

void benchmark_start::run(const QString& benchmark, QWidget* screen)
{
    // A copy, so a handler that installs another while running stays alive.
    const Handler handler = installed();
    if (handler) {
        handler(benchmark, screen);
    }
}

void benchmark_start::install(Handler handler)
{
    installed() = std::move(handler);
}
