/*
 * Checks how GameExplorationDisplay takes a GameMainWindow into full screen with a landscape
 * canvas and later hands back what it found. The data-driven tests call the static size functions
 * alone; the others follow one path: prepare the window, enter(), perhaps step the frame clock or
 * change the window or settings, then restore(). Each test gets fresh settings, clock and window
 * from init(), while the platform override and the ScreenOrientation instance are global and are
 * put back in cleanup(). The display is a local of each test, so it is gone before cleanup()
 * destroys the objects it was given.
 */
#include "ui/screens/game_exploration_display.h"
#include "client/state/game_settings.h"
#include "core/frame_clock.h"
#include "core/user_data.h"
#include "platform/platform_info.h"
#include "platform/screen_orientation.h"
#include "ui/screens/game_main_window.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

class GameExplorationDisplayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        _dir = std::make_unique<QTemporaryDir>();
        // Set before the settings and the window are built, so that whatever they look up through
        // UserData comes from this test's own empty directory.
        UserData::set_dir(_dir->path());
        _settings = std::make_unique<GameSettings>();
        _frames = std::make_unique<FrameClock>();
        _window = std::make_unique<GameMainWindow>();
    }

    // Qt Test runs this after a failed check too, which matters because a failing QCOMPARE returns
    // from the test at once. The orientation pointer has to be cleared since it points to a local
    // of the test function. The temporary directory stays until the next init() replaces it, so it
    // outlives the settings.
    void cleanup()
    {
        _window.reset();
        _frames.reset();
        _settings.reset();
        PlatformInfo::reset();
        ScreenOrientation::set_instance(nullptr);
    }

    void the_canvas_follows_the_hud_scale_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QSize>("canvas");
        // The canvas is 1600x900 divided by the scale and rounded to the nearest pixel: 1600 / 0.9
        // = 1777.8 gives 1778, and 900 / 0.9 gives 1000. A smaller HUD scale therefore means a
        // larger canvas.
        QTest::newRow("90") << 90 << QSize(1778, 1000);
        QTest::newRow("100") << 100 << QSize(1600, 900);
        QTest::newRow("110") << 110 << QSize(1455, 818);
        // Values outside the offered steps fall back to 100, which also keeps 0 from being used as
        // a divisor.
        QTest::newRow("95 is not offered") << 95 << QSize(1600, 900);
        QTest::newRow("0 is not offered") << 0 << QSize(1600, 900);
    }

    void the_canvas_follows_the_hud_scale()
    {
        QFETCH(int, percent);
        QFETCH(QSize, canvas);
        QCOMPARE(GameExplorationDisplay::canvas_for(percent), canvas);
    }

    void desktops_widen_the_canvas_of_big_windows_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("canvas");
        // The expected sides work out as the window side divided by 1.5 times the scale, rounded
        // up, but no less than the plain canvas side. At 90 that is 2560 / 1.35 = 1896.3, so 1897,
        // and 1440 / 1.35 = 1066.7, so 1067.
        QTest::newRow("1440p at 100") << 100 << QSize(2560, 1440) << QSize(1707, 960);
        QTest::newRow("1440p at 90") << 90 << QSize(2560, 1440) << QSize(1897, 1067);
        QTest::newRow("1440p at 110") << 110 << QSize(2560, 1440) << QSize(1552, 873);
        QTest::newRow("1080p at 90") << 90 << QSize(1920, 1080) << QSize(1778, 1000);
        QTest::newRow("1080p at 100") << 100 << QSize(1920, 1080) << QSize(1600, 900);
        QTest::newRow("1080p at 110") << 110 << QSize(1920, 1080) << QSize(1455, 818);
        // The sides are treated apart: 3440 / 1.5 = 2293.3 gives 2294, while 1080 / 1.5 = 720 is
        // below 900, so the height stays at 900.
        QTest::newRow("ultra-wide widens only the width") << 100 << QSize(3440, 1080) << QSize(2294, 900);
    }

    void desktops_widen_the_canvas_of_big_windows()
    {
        QFETCH(int, percent);
        QFETCH(QSize, window);
        QFETCH(QSize, canvas);
        QCOMPARE(GameExplorationDisplay::desktop_canvas(GameExplorationDisplay::canvas_for(percent), window), canvas);
    }

    void a_windowed_window_gets_its_size_place_and_canvas_back()
    {
        _window->resize(700, 500);
        _window->move(40, 30);
        _window->show();
        // Read back after show() rather than assumed to be (40, 30), because a window system may
        // place the window elsewhere.
        const QPoint place = _window->pos();
        GameExplorationDisplay display(*_frames, _settings.get());
        display.enter(_window.get());
        QVERIFY(display.active());
        QVERIFY(_window->windowState().testFlag(Qt::WindowFullScreen));
        // The plain canvas is expected as long as the full-screen window is no larger than
        // 2400x1350, which is 1.5 times 1600x900; beyond that it would widen.
        QCOMPARE(_window->design_canvas(), QSize(1600, 900));
        _frames->step(0.016);
        display.restore();
        QVERIFY(!display.active());
        QVERIFY(!_window->windowState().testFlag(Qt::WindowFullScreen));
        // A default QSize is invalid and stands for no design canvas, the state the window had
        // before enter().
        QCOMPARE(_window->design_canvas(), QSize());
        QCOMPARE(_window->size(), QSize(700, 500));
        QCOMPARE(_window->pos(), place);
        display.restore();  // a second end does nothing
        QCOMPARE(_window->size(), QSize(700, 500));
    }

    void a_maximised_window_returns_to_maximised()
    {
        _window->showMaximized();
        GameExplorationDisplay display(*_frames, _settings.get());
        display.enter(_window.get());
        _frames->step(0.016);
        display.restore();
        QVERIFY(_window->windowState().testFlag(Qt::WindowMaximized));
        QVERIFY(!_window->windowState().testFlag(Qt::WindowFullScreen));
    }

    void a_second_enter_keeps_what_the_first_saved()
    {
        _window->resize(700, 500);
        _window->show();
        GameExplorationDisplay display(*_frames, _settings.get());
        display.enter(_window.get());
        _frames->step(0.016);
        // If this call saved the state again, it would record full screen and the landscape canvas
        // as the things to return to, and the checks below would fail.
        display.enter(_window.get());
        display.restore();
        QVERIFY(!_window->windowState().testFlag(Qt::WindowFullScreen));
        QCOMPARE(_window->size(), QSize(700, 500));
        QCOMPARE(_window->design_canvas(), QSize());
    }

    void the_canvas_follows_window_size_and_scale_only_while_active()
    {
        _window->show();
        GameExplorationDisplay display(*_frames, _settings.get());
        _settings->set_value("hud_scale", 110);
        // Before enter() a refit must not touch the window, even though the scale has already
        // changed.
        display.refit();
        QCOMPARE(_window->design_canvas(), QSize());
        display.enter(_window.get());
        QCOMPARE(_window->design_canvas(), QSize(1455, 818));
        // A resize updates the canvas without a call to refit(), whereas the changed setting below
        // is followed by one. At 110 the width is 2560 / 1.65 = 1551.5, rounded up to 1552.
        _window->resize(2560, 1440);
        QCOMPARE(_window->design_canvas(), QSize(1552, 873));
        _settings->set_value("hud_scale", 90);
        display.refit();
        QCOMPARE(_window->design_canvas(), QSize(1897, 1067));
        display.restore();
        _window->resize(2400, 1400);
        QCOMPARE(_window->design_canvas(), QSize());
    }

    void phones_keep_the_plain_canvas_and_get_their_orientation_back()
    {
        ScreenOrientation orientation;
        ScreenOrientation::set_instance(&orientation);
        // Requested before enter(), so that restore() has a value to return to that differs from
        // both the landscape request and the default.
        orientation.request(ScreenOrientation::PORTRAIT);
        PlatformInfo::set_os(PlatformInfo::Os::Android);
        // A desktop window of this size would get a 1707x960 canvas, so the plain 1600x900 below
        // shows that the widening is left out.
        _window->resize(2560, 1440);
        _window->show();
        GameExplorationDisplay display(*_frames, _settings.get());
        display.enter(_window.get());
        _frames->step(0.016);
        QCOMPARE(orientation.requested(), ScreenOrientation::SENSOR_LANDSCAPE);
        QCOMPARE(_window->design_canvas(), QSize(1600, 900));
        display.restore();
        QCOMPARE(orientation.requested(), ScreenOrientation::PORTRAIT);
    }

    void desktops_leave_the_orientation_alone()
    {
        ScreenOrientation orientation;
        ScreenOrientation::set_instance(&orientation);
        _window->show();
        GameExplorationDisplay display(*_frames, _settings.get());
        display.enter(_window.get());
        QCOMPARE(orientation.requested(), ScreenOrientation::UNSPECIFIED);
        display.restore();
    }

    void without_a_settings_store_the_scale_is_100()
    {
        _window->show();
        // The store is destroyed before the display is built, and the display is given the clock
        // alone.
        _settings.reset();
        GameExplorationDisplay display(*_frames);
        display.enter(_window.get());
        QCOMPARE(_window->design_canvas(), QSize(1600, 900));
        display.restore();
    }

private:
    // Members are destroyed in reverse order, so the window would go first and the directory last,
    // the same order that cleanup() keeps.
    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<GameSettings> _settings;
    std::unique_ptr<FrameClock> _frames;
    std::unique_ptr<GameMainWindow> _window;
};

QTEST_MAIN(GameExplorationDisplayTest)
#include "game_exploration_display_test.moc"
