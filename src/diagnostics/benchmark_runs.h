#pragma once

// The device benchmarks a benchmark build hands its run to: installed by the program as the
// start of the boot screen's hand-over (`benchmark_start`).
class benchmark_runs {
public:
    static void install();

    benchmark_runs() = delete;
};
