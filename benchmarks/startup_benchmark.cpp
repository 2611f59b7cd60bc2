// Start-up to the login screen, timed as whole processes: the client with
// VT_EXIT_AFTER_LOGIN_PAINT=1 (it quits once the login screen is drawn) and the one-label Qt
// window beside it, in turn, so the ratio holds when the machine's speed drifts. The figures
// cover loading the libraries, the first paint and the exit. The platform is the caller's
// QT_QPA_PLATFORM; unset, the display's when there is one (what a player waits for), else
// offscreen. Each client run gets an empty user data folder, so no saved login signs in, and
// the patch check asks the configured update origin.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double seconds = 0.0;
    double peak_mib = 0.0;
    bool ok = false;
};

// Starts `program` and waits for it: the wall time of the whole process and its peak memory.
Run timed(const char* program)
{
    Run run;
    char* argv[] = {const_cast<char*>(program), nullptr};
    const auto started = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program, nullptr, nullptr, argv, environ) != 0) {
        return run;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        return run;
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    run.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

void start_up_to_login_screen(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((display == nullptr || *display == 0) && (wayland == nullptr || *wayland == 0)) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    state.SetLabel(platform != nullptr && *platform != 0 ? platform : "the display's platform");
    setenv("VT_EXIT_AFTER_LOGIN_PAINT", "1", 1);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "vt_startup_benchmark";
    double client = 0.0;
    double reference = 0.0;
    double client_peak = 0.0;
    double reference_peak = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        setenv("VT_USER_DATA_DIR", data.c_str(), 1);
        const Run a = timed(VT_CLIENT_PATH);
        const Run b = timed(VT_REFERENCE_PATH);
        if (!a.ok || !b.ok) {
            state.SkipWithError("a program did not start or did not exit cleanly");
            break;
        }
        state.SetIterationTime(a.seconds);
        client += a.seconds;
        reference += b.seconds;
        client_peak = std::max(client_peak, a.peak_mib);
        reference_peak = std::max(reference_peak, b.peak_mib);
    }
    std::filesystem::remove_all(data);
    const auto runs = static_cast<double>(state.iterations());
    state.counters["client_ms"] = client / runs * 1000.0;
    state.counters["reference_ms"] = reference / runs * 1000.0;
    state.counters["ratio"] = reference > 0.0 ? client / reference : 0.0;
    state.counters["client_peak_MiB"] = client_peak;
    state.counters["reference_peak_MiB"] = reference_peak;
}

}  // namespace

BENCHMARK(start_up_to_login_screen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_MAIN();
