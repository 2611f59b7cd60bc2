// The main() of the benchmarks that draw or host widgets: a widget application around Google
// Benchmark's run, on the display's platform when there is a display (as the player has it),
// else on Qt's offscreen platform, unless QT_QPA_PLATFORM chooses. The platform used heads the
// report. A benchmark with a main() of its own does not take this one.
#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    const bool display = !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !display) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::AddCustomContext("qt_platform", QGuiApplication::platformName().toStdString());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
