// A module whose load lasts until the program has made its application object (at most a
// while), so a test can build the application while a load is still running. As its load
// begins it writes one byte to the pipe named by SLOW_MODULE_PIPE, if set.
#include <QCoreApplication>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace {

struct WaitForTheApplication {
    WaitForTheApplication()
    {
        using namespace std::chrono_literals;
        if (const char* pipe = std::getenv("SLOW_MODULE_PIPE")) {
            const char loading = 'l';
            (void)!write(std::atoi(pipe), &loading, 1);
        }
        const auto given_up = std::chrono::steady_clock::now() + 20s;
        while (QCoreApplication::instance() == nullptr && std::chrono::steady_clock::now() < given_up) {
            std::this_thread::sleep_for(1ms);
        }
    }
};

const WaitForTheApplication waiting;

}  // namespace

extern "C" Q_DECL_EXPORT void* vt_archive_library()
{
    static int object = 0;
    return &object;
}
