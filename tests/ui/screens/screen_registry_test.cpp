/*
 * Checks how screens are built from registered paths and how the main window swaps one screen for
 * the next. A registry entry has a create function and may have a prepare function whose result is
 * passed to create. The window frees a replaced screen through a deferred delete, so the test
 * delivers that event itself.
 */
#include "ui/screens/screen_registry.h"
#include "ui/screens/game_main_window.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

class ScreenRegistryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An empty name in the second column means that no screen is expected.
    void build_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("made");
        QTest::newRow("plain screen") << "scenes/a"
                                      << "a";
        QTest::newRow("prepared data reach create") << "scenes/prepared"
                                                    << "read elsewhere";
        QTest::newRow("unreadable files") << "scenes/unreadable"
                                          << "";
        QTest::newRow("factory that makes nothing") << "scenes/nothing"
                                                    << "";
        QTest::newRow("unknown path") << "scenes/missing"
                                      << "";
    }

    void build()
    {
        QFETCH(QString, path);
        QFETCH(QString, made);
        ScreenRegistry registry;
        const auto named = [](const QString& name) {
            auto* screen = new QWidget;
            screen->setObjectName(name);
            return screen;
        };
        registry.add("scenes/a", [&](const QVariant&) { return named("replaced"); });
        // Adding a path again replaces its earlier entry, so the name must be "a".
        registry.add("scenes/a", [&](const QVariant&) { return named("a"); });
        registry.add(
            "scenes/prepared", [&](const QVariant& prepared) { return named(prepared.toString()); },
            [](const ScreenRegistry::Progress& progress) {
                progress(1.0);
                return std::optional<QVariant>(QString("read elsewhere"));
            });
        // An empty optional reports a failed read. Create must then not run, or the screen would
        // carry the name "never".
        registry.add(
            "scenes/unreadable", [&](const QVariant&) { return named("never"); },
            [](const ScreenRegistry::Progress&) { return std::optional<QVariant>(); });
        registry.add("scenes/nothing", [](const QVariant&) { return nullptr; });

        // The caller owns what build returns, and it may be null.
        std::unique_ptr<QWidget> screen(registry.build(path));
        QCOMPARE(screen ? screen->objectName() : QString(), made);
        if (screen) {
            // The path can be read back from the screen alone, without the registry.
            QCOMPARE(ScreenRegistry::path_of(screen.get()), path);
        }
    }

    void change_screen_frees_the_previous_one_later()
    {
        GameMainWindow window;
        QSignalSpy changed(&window, &GameMainWindow::screen_changed);
        QPointer<QWidget> first = new QWidget;
        window.change_screen(first);
        // Neither the current screen again nor null counts as a change: the signal count stays at
        // 1 and the screen remains.
        window.change_screen(first);
        window.change_screen(nullptr);
        QCOMPARE(changed.count(), 1);
        auto* second = new QWidget;
        window.change_screen(second);
        QCOMPARE(window.current_screen(), second);
        QCOMPARE(changed.count(), 2);
        // Still alive while its own call may be running.
        QVERIFY(!first.isNull());
        QVERIFY(first->isHidden());
        // Deferred deletes are sent explicitly, because processEvents would not deliver them here;
        // the QPointer turns null once the widget is destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
    }
};

QTEST_MAIN(ScreenRegistryTest)
#include "screen_registry_test.moc"
