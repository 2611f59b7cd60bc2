// The client as an interaction-benchmark build runs it: the program of src/app with the
// build tag such a build carries, so CI can run the benchmark headless without a second
// configuration of the whole tree.
#include "bootstrap/game_app.h"
#include "diagnostics/benchmark_runs.h"
#include "platform/platform_info.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("veltara_client");
    QApplication::setOrganizationName("veltara");
    PlatformInfo::set_feature("interaction_benchmark", true);
    benchmark_runs::install();
    return GameApp::run();
}
