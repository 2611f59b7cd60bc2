#include "bootstrap/game_app.h"
#include "core/module_loader.h"
#include "diagnostics/benchmark_runs.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The first request, the update check, needs the HTTP module: it loads beside the
    // application's own start.
    ModuleLoader::instance().start(ModuleLoader::Module::http);
    QApplication app(argc, argv);
    QApplication::setApplicationName("veltara_client");
    QApplication::setOrganizationName("veltara");
    benchmark_runs::install();
    return GameApp::run();
}
