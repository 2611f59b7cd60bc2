// The program starts loading its HTTP module before the application object exists. Qt takes
// the first thread that makes one of its objects for the application's main thread: this
// program builds its application while a load it started is still running, the module (a
// stand-in) waiting for the application to exist.
#include "core/module_loader.h"

#include <QCoreApplication>
#include <QtTest>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

QStringList& warnings()
{
    static QStringList kept;
    return kept;
}

void keep_warnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        warnings() << text;
    }
}

bool loaded = false;

}  // namespace

class ModuleLoaderStartTest : public QObject {
    Q_OBJECT

private slots:
    void a_load_running_as_the_application_is_made_leaves_main_its_thread()
    {
        QVERIFY(loaded);
        // Qt's own check, made as the application object is built.
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join('\n')));
    }
};

int main(int argc, char** argv)
{
    qInstallMessageHandler(keep_warnings);
    ModuleLoader loader({QStringLiteral(VT_SLOW_MODULE_DIR)});
    int pipe_ends[2] = {-1, -1};
    if (pipe(pipe_ends) != 0) {
        return 1;
    }
    setenv("SLOW_MODULE_PIPE", std::to_string(pipe_ends[1]).c_str(), 1);
    loader.start(ModuleLoader::Module::archive);
    // The load has begun: the module's own start waits for the application from here on.
    char loading = 0;
    if (read(pipe_ends[0], &loading, 1) != 1) {
        return 1;
    }
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    loaded = loader.object(ModuleLoader::Module::archive) != nullptr;
    ModuleLoaderStartTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "module_loader_start_test.moc"
