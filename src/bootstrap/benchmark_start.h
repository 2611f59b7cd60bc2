#pragma once

#include <QString>
#include <functional>

class QWidget;

// How a benchmark build's hand-over starts the device benchmark it names on the boot screen.
// The benchmarks sit above start-up, so the program installs the start it runs; until then
// (and in tests that install none) no benchmark starts.
class benchmark_start {
public:
    using Handler = std::function<void(const QString& benchmark, QWidget* screen)>;

    static void run(const QString& benchmark, QWidget* screen);
    // Replaces the start; an empty handler starts nothing.
    static void install(Handler handler);

    benchmark_start() = delete;
};
