#include "bootstrap/game_app.h"
#include "core/module_loader.h"
#include "diagnostics/benchmark_runs.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    // The first request, the update check, needs the HTTP module: it loads beside the
    // application's own start.
    ModuleLoader::instance().start(ModuleLoader::Module::http);
    QApplication app(argc, argv);
    QApplication::setApplicationName("veltara_client");
    QApplication::setOrganizationName("veltara");
    benchmark_runs::install();
    return GameApp::run([](int code) {
        // The game has torn itself down by now: the settings are written, a restart is
        // launched. What is left, the empty window, Qt's and the libraries' own teardown, only
        // frees what the system takes back at once, and would keep a quitting player (or a
        // restart's hand-over) waiting.
        std::fflush(nullptr);
        std::_Exit(code);
    });
}
