#include <QProcess>
#include <QtTest>

// The program starts without the libraries its modules carry: the dynamic loader, asked to
// list what it would load for the program before main(), names neither them nor what they
// pull in.
class ProgramLibrariesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void modules_libraries_are_not_loaded_at_start()
    {
        QProcess loader;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_TRACE_LOADED_OBJECTS", "1");
        loader.setProcessEnvironment(environment);
        loader.start(VT_CLIENT_PROGRAM, {});
        QVERIFY(loader.waitForFinished(30000));
        const QString listed = QString::fromLocal8Bit(loader.readAllStandardOutput());
        QVERIFY2(listed.contains("libQt6Widgets"), qPrintable(listed));
        for (const char* library : {"libcurl", "libQt6Multimedia", "libpulse", "libgnutls", "libQt6Svg", "libcrypto", "libzip"}) {
            QVERIFY2(!listed.contains(library), library);
        }
    }
};

QTEST_GUILESS_MAIN(ProgramLibrariesTest)
#include "program_libraries_test.moc"
