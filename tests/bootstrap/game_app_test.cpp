/*
 * Boots the whole application object with scripted outside services and checks which screen,
 * overlay and service calls follow. The usual path is make_app(), which installs services that
 * report into the fixture's members, then start(), then step(), which moves the frame clock by
 * hand so that a held patch check or an answered question can continue. State is read back through
 * GameApp's static accessors, which turn null once the application is destroyed, so one
 * application stands at a time and cleanup() removes it before the next test. Some tests take the
 * installed parts or GameApp::run() instead, to cover the real wiring and the order of the
 * shutdown.
 */
#include "bootstrap/game_app.h"
#include "auth/login_screen.h"
#include "bootstrap/benchmark_handover.h"
#include "bootstrap/benchmark_start.h"
#include "bootstrap/boot.h"
#include "bootstrap/first_paint_exit.h"
#include "bootstrap/full_client_check.h"
#include "bootstrap/full_client_update.h"
#include "bootstrap/loading_screen.h"
#include "bootstrap/online_updates.h"
#include "bootstrap/scene_loading.h"
#include "client/game_client_session.h"
#include "client/patch/patch_client.h"
#include "client/patch/patch_fetcher.h"
#include "client/state/game_settings.h"
#include "core/client_config.h"
#include "core/frame_clock.h"
#include "core/user_data.h"
#include "diagnostics/benchmark_runs.h"
#include "platform/platform_info.h"
#include "platform/system_bars_control.h"
#include "support/fixture_server.h"
#include "support/scripted_patch_service.h"
#include "support/stepped_clock.h"
#include "ui/art/login_backdrop.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/dialogs/game_floating_tip_item.h"
#include "ui/dialogs/game_overlay_stack.h"
#include "ui/screens/game_main_window.h"
#include "ui/screens/scaled_widget_host.h"
#include "ui/screens/screen_switch.h"
#include "ui/touch/mobile_ui.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

// make_app() registers a plain widget under this path, so most tests can reach login without
// building the real screen. Comparisons wrap it in QString because QCOMPARE wants both sides of
// one type.
constexpr const char* LOGIN = "scenes/auth/login";

// Stands in for the full-client update and adds to a counter owned by the test. The application
// owns this object, so the count is kept outside it, by reference. A QCoro task starts running at
// the call, so the count has risen by the time check_update() returns to its caller.
class CountingFullClientCheck : public FullClientCheck {
public:
    explicit CountingFullClientCheck(int& checks) : _checks(checks) {}
    QCoro::Task<> check_update() override
    {
        ++_checks;
        // This keyword is what makes the body a coroutine. Without it the function would run off
        // its end without returning a task.
        co_return;
    }

private:
    int& _checks;
};

// Counts the paints that reach the control of one name.
class PaintCounter : public QObject {
public:
    // The count is held by reference, so the integer must outlive the filter.
    PaintCounter(const QString& name, int& count) : _name(name), _count(count) {}

protected:
    // Meant for installation on the application object, where it sees the events of every widget;
    // the object name picks out the wanted one. The base class returns false, so the paint still
    // goes on to the widget.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == _name) {
            ++_count;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QString _name;
    int& _count;
};

// Keeps the immersive requests in the order they came, so a test can check the sequence and not
// just the last state. The list belongs to the fixture and can still be read after the application
// is gone.
class RecordingSystemBars : public SystemBarsControl {
public:
    explicit RecordingSystemBars(QList<bool>& calls) : _calls(calls) {}
    void set_immersive(bool enabled) override { _calls.append(enabled); }

private:
    QList<bool>& _calls;
};

}  // namespace

// Qt Test runs the slots on one object of this class, so the members below are shared by the
// tests: init() clears the records and cleanup() takes down the application. The clocks are
// declared before _app, which is given a pointer to _frames, so they are also destroyed after it.
class GameAppTest : public QObject {
    Q_OBJECT

private:
    // One directory serves the whole run. A file written by one test is there for the next unless
    // the test removes it.
    QTemporaryDir _user_data;
    SteppedClock _time;
    FrameClock _frames;
    std::unique_ptr<GameApp> _app;
    // Not owned: it points into the patch client that the application holds, so it is valid only
    // while _app lives. It stays null in tests that build the application from the installed
    // parts.
    ScriptedPatchService* _patch = nullptr;
    int _full_client_checks = 0;
    QList<bool> _immersive;
    // Raised by the restart handler that make_app() sets, in place of a real restart.
    int _restarts = 0;
    // One line from each scripted factory, written when the application calls it, telling what
    // already existed at that moment.
    QStringList _order;

    // Moves time on in single frames of 1/60 s instead of one long step, so work done once per
    // frame runs count times. step(5) is five frames, about 83 ms.
    void step(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            // Both clocks move by the same span, 16.67 ms here and 1/60 s below. The time goes
            // first, so frame work that reads it finds the new value.
            _time.advance_ms(1000.0 / 60.0);
            _frames.step(1.0 / 60.0);
        }
    }

    // The application with scripted outside services; the patch client is prepared by setup.
    void make_app(const std::function<void(ScriptedPatchService&)>& setup = {})
    {
        GameApp::Parts parts;
        // The setup function is captured by copy, because the parameter is a reference whose
        // target may be a temporary at the call. The factory therefore does not depend on how long
        // the caller's object lives.
        parts.patch_client = [this, setup] {
            // A bool is formatted as 0 or 1, which is the form
            // globals_are_created_in_start_order() compares with.
            _order << QString("patch client; loader made: %1, client object made: %2")
                          .arg(GameApp::scene_loading() != nullptr)
                          .arg(GameApp::client_session() != nullptr);
            auto patch = std::make_unique<ScriptedPatchService>(_frames);
            // Runs before the service is handed over, so flags such as hold_check are set before
            // boot can ask for a patch. The test is needed because calling an empty std::function
            // throws.
            if (setup) {
                setup(*patch);
            }
            // Taken before the return below moves the ownership away.
            _patch = patch.get();
            return patch;
        };
        parts.full_client_update = [this] {
            // The loader is tested first, so its overlay is asked for only when there is a loader.
            _order << QString("full-client update; loader with overlay: %1, client object made: %2")
                          .arg(GameApp::scene_loading() && GameApp::scene_loading()->screen())
                          .arg(GameApp::client_session() != nullptr);
            return std::make_unique<CountingFullClientCheck>(_full_client_checks);
        };
        parts.system_bars = [this] { return std::make_unique<RecordingSystemBars>(_immersive); };
        // The factories above have run when this constructor returns: _patch and _order can be
        // read straight after make_app(), without start().
        _app = std::make_unique<GameApp>(parts, &_frames);
        // A later add() for the same path takes the place of this one, which
        // login_that_cannot_be_made_leaves_boot_in_place() uses.
        GameApp::screens().add(LOGIN, [](const QVariant&) { return new QWidget; });
        // Returning false reports that no restart took place, so the test process lives on and the
        // application has to offer a way forward.
        GameApp::scene_loading()->set_restart_handler([this] {
            ++_restarts;
            return false;
        });
    }

    QString current_path() const { return ScreenRegistry::path_of(GameApp::main_window()->current_screen()); }
    static bool window_open() { return GameApp::main_window()->isVisible(); }
    // Finds a button of the loading overlay by object name. It needs a living application, and
    // gives null for an unknown name, which the callers do not test for.
    QPushButton* button(const char* name) const
    {
        return GameApp::scene_loading()->screen()->findChild<QPushButton*>(name);
    }

private Q_SLOTS:
    // Runs once, before the first test. Settings are found through UserData, so from here on they
    // are read and written in the temporary directory instead of the user's own.
    void initTestCase()
    {
        QVERIFY(_user_data.isValid());
        UserData::set_dir(_user_data.path());
    }

    // Runs before each test and before each row of a data-driven one, so counts from an earlier
    // row are not added to the next.
    void init()
    {
        _order.clear();
        _immersive.clear();
        _full_client_checks = 0;
        _restarts = 0;
    }

    // Runs after a failed test too, where the failing check has already returned from the test
    // function, so the application is taken down here and not left to the tests. Platform features
    // are process-wide: a benchmark tag left set would keep the following tests from getting past
    // boot.
    void cleanup()
    {
        _app.reset();
        _patch = nullptr;
        PlatformInfo::reset();
        benchmark_start::install({});
    }

    // The casts prove that the installed factories make the real classes and not some other
    // implementation. Starting the online checks has to put a banner into the window's view on its
    // own layer. The last call has no check after it: it passes by returning while no application
    // exists.
    void installed_parts_bring_the_update_pieces()
    {
        _app = std::make_unique<GameApp>(GameApp::installed_parts(), &_frames);
        auto* release = dynamic_cast<FullClientUpdate*>(GameApp::full_client_update());
        QVERIFY(release);
        auto* patch = dynamic_cast<PatchClient*>(GameApp::patch_client());
        QVERIFY(patch);
        patch->start_online_checks();
        auto* banner = GameApp::main_window()->view()->findChild<online_updates*>();
        QVERIFY(banner);
        QCOMPARE(GameApp::main_window()->overlays().layer_of(banner), GameMainWindow::UPDATE_BANNER_LAYER);
        _app.reset();
        // The factory went with the application: a patch client of its own makes no banner.
        PatchClient orphan;
        orphan.start_online_checks();
    }

    // Construction alone is examined, without start(). The patch client comes before the loader
    // and the client object, while the full-client update is made when both stand and the overlay
    // exists. After the reset the accessors must give null, not a stale pointer.
    void globals_are_created_in_start_order()
    {
        make_app();
        QCOMPARE(_order, QStringList({"patch client; loader made: 0, client object made: 0",
                                      "full-client update; loader with overlay: 1, client object made: 1"}));
        QCOMPARE(GameClientSession::instance(), GameApp::client_session());
        // A scripted patch client offers the downloader nothing to install on.
        QVERIFY(!GameApp::client_session()->findChild<PatchFetcher*>()->installed());
        QCOMPARE(GameApp::instance(), _app.get());
        QCOMPARE(GameApp::patch_client(), _patch);
        QVERIFY(GameApp::full_client_update());
        QVERIFY(GameApp::system_bars());
        QCOMPARE(GameSettings::instance(), GameApp::settings());
        // The overlays stand in the scaled view, with the screens.
        QCOMPARE(GameApp::scene_loading()->screen()->parentWidget(), GameApp::main_window()->view());
        QCOMPARE(FloatingTips().parentWidget(), GameApp::main_window()->view());
        // The touch layer dresses the controls that were there before it.
        QVERIFY(button("loading_yes")->property(mobile_ui::DRESSED_MARK).toBool());
        _app.reset();
        QVERIFY(!GameApp::instance());
        QVERIFY(!GameApp::scene_loading());
        QVERIFY(!GameSettings::instance());
    }

    // A write of the saved login that fails is told on the application's toasts.
    void a_saved_login_not_written_is_told()
    {
        make_app();
        GameClientSession* client = GameApp::client_session();
        const QString path = client->login_preferences.path();
        // A directory put in the place of the file makes the write fail, since a directory cannot
        // be opened for writing.
        QFile::remove(path);
        QVERIFY(QDir().mkpath(path));
        // Runs the event loop until the logout coroutine has finished, so its message has been
        // raised before the tips are read.
        QCoro::waitFor(client->logout());
        // A tip may still be queued or already be on show, depending on timing, so both places are
        // gathered. The comparison then demands exactly one message.
        QStringList told = FloatingTips().pending_texts();
        for (GameFloatingTipItem* item : FloatingTips().visible_tips()) {
            told << item->message();
        }
        QCOMPARE(told, QStringList{GameClientSession::LOGIN_END_NOT_SAVED});
    }

    // Without make_app() the real login screen stays registered, hence the cast of the current
    // screen. The patch check talks to a server and finishes in the event loop, so the test waits
    // for login, for at most ten seconds.
    void installed_application_reaches_the_login_screen()
    {
        // An update origin without a patch for this build.
        FixtureServer origin;
        // The configuration is process-wide, so the address is set before the application is made
        // and reset after it is gone.
        ClientConfig::set_value("game/update_base_url", origin.base_url());
        _app = std::make_unique<GameApp>(GameApp::installed_parts(), &_frames);
        QVERIFY(dynamic_cast<PatchClient*>(GameApp::patch_client()));
        _app->start();
        QTRY_COMPARE_WITH_TIMEOUT(current_path(), QString(LOGIN), 10000);
        QVERIFY(qobject_cast<login_screen*>(GameApp::main_window()->current_screen()));
        QVERIFY(GameApp::patch_client()->candidate().isEmpty());
        // The application handed the client object's segmented downloader the patch client and the overlay.
        auto* fetcher = GameApp::client_session()->findChild<PatchFetcher*>();
        QVERIFY(fetcher && fetcher->installed());
        _app.reset();
        ClientConfig::reset();
    }

    // A quit as the program ends it: the whole game goes first (the screens and overlays, the
    // services, the settings written), then the process is ended with the emptied window not
    // yet freed. An ending that returns leaves no window behind.
    void run_ends_the_process_after_the_game_and_before_the_window()
    {
        FixtureServer origin;
        ClientConfig::set_value("game/update_base_url", origin.base_url());
        // Asks the run to quit by itself after the login screen is drawn. Without it nothing here
        // would end the event loop inside GameApp::run().
        qputenv(first_paint_exit::VARIABLE, "1");
        // A setting changed in the run's first turn of the loop, still waiting to be saved at the quit.
        QTimer::singleShot(0, [] { GameSettings::instance()->set_value("chat_font_size", 23); });
        QList<int> ended;
        // A QPointer turns null when its object is deleted. That lets the test see the window
        // alive inside the ending and gone after the run.
        QPointer<GameMainWindow> standing;
        bool game_gone = false;
        // Starts at -1 so that finding no window differs from finding a window with an empty view.
        int left_in_view = -1;
        // The function passed here takes the place of ending the process. It returns, so run()
        // goes on to free the window and hands back the exit code.
        const int returned = GameApp::run([&](int code) {
            ended << code;
            game_gone = !GameApp::instance() && !GameSettings::instance() && !GameClientSession::instance();
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* window = qobject_cast<GameMainWindow*>(top)) {
                    standing = window;
                    left_in_view = int(window->view()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size());
                }
            }
        });
        // Undone before the first check, because a failing QCOMPARE returns at once and would
        // leave the variable and the address set for later tests.
        qunsetenv(first_paint_exit::VARIABLE);
        ClientConfig::reset();
        QCOMPARE(ended, QList<int>({0}));
        QCOMPARE(returned, 0);
        QVERIFY(game_gone);
        QVERIFY2(left_in_view == 1, "only the empty screen holder is left in the view");
        QVERIFY(standing.isNull());
        // A fresh settings object made after the run reads what was written to disk, so 23 here
        // proves that the waiting change was saved at the quit.
        GameSettings saved;
        QCOMPARE(saved.values().value("chat_font_size").toInt(), 23);
        // The user data directory is shared, so a leftover file would give later tests a font size
        // of 23.
        QFile::remove(UserData::path(GameSettings::FILE_NAME));
    }

    void entry_screens_switch_directly_by_path_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("switched");
        QTest::newRow("server selection") << GameClientSession::SERVER_SELECTION_SCENE << true;
        QTest::newRow("character creation") << GameClientSession::CHARACTER_CREATION_SCENE << true;
        QTest::newRow("unknown") << "scenes/nowhere" << false;
    }

    // An unregistered path is refused and the login screen stays. With no application the call
    // returns false even for a path that worked a moment before. Nothing holds the patch check, so
    // start() has reached login when it returns and no step() is needed.
    void entry_screens_switch_directly_by_path()
    {
        QFETCH(QString, path);
        QFETCH(bool, switched);
        make_app();
        _app->start();
        QCOMPARE(screen_switch::to(path), switched);
        QCOMPARE(current_path(), switched ? path : QString(LOGIN));
        _app.reset();
        QVERIFY(!screen_switch::to(path));
    }

    void window_opens_once_boot_has_a_screen_to_show_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QJsonObject>("found");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("question");
        QTest::newRow("quick check: the login screen") << QString() << QJsonObject() << LOGIN << false;
        QTest::newRow("found patch: the question")
            << QString() << QJsonObject{{"revision", 9}, {"bytes", 10}} << "boot" << true;
        QTest::newRow("benchmark build: at once") << "performance_benchmark" << QJsonObject() << "boot" << false;
    }

    // The window must be closed before start() and open right after it, with no turn of the event
    // loop between. An empty tag means an ordinary build. The question column doubles as the
    // expected busy(), since the loader is busy just while it waits for an answer.
    void window_opens_once_boot_has_a_screen_to_show()
    {
        QFETCH(QString, tag);
        QFETCH(QJsonObject, found);
        QFETCH(QString, path);
        QFETCH(bool, question);
        if (!tag.isEmpty()) {
            PlatformInfo::set_feature(tag, true);
        }
        make_app([found](ScriptedPatchService& patch) { patch.found = found; });
        QVERIFY(!window_open());
        _app->start();
        QVERIFY(window_open());
        QCOMPARE(current_path(), QString(path));
        QCOMPARE(GameApp::scene_loading()->busy(), question);
    }

    // The delay runs on real time, so it is measured with QElapsedTimer and awaited through the
    // event loop; step() would not bring it on. Five seconds is merely the limit for giving up.
    // Once released, the held check ends on the next frame and login replaces boot in the open
    // window.
    void slow_check_opens_the_window_on_the_boot_screen()
    {
        make_app([](ScriptedPatchService& patch) { patch.hold_check = true; });
        QElapsedTimer waited;
        waited.start();
        _app->start();
        QVERIFY(!window_open());
        QTRY_VERIFY_WITH_TIMEOUT(window_open(), 5000);
        QVERIFY(waited.elapsed() >= boot::WINDOW_DELAY_MS);
        QCOMPARE(current_path(), QString("boot"));
        _patch->hold_check = false;
        step();
        QCOMPARE(current_path(), QString(LOGIN));
        QVERIFY(window_open());
    }

    // The window's first paint is the login screen's: a quick check never draws the boot screen.
    void exit_switch_waits_for_the_login_screen_to_be_drawn_data()
    {
        QTest::addColumn<bool>("hold_check");
        QTest::newRow("quick check") << false;
        QTest::newRow("slow check") << true;
    }

    // The switch is tried twice: with the variable unset it must refuse to arm, with it set it
    // arms and calls the given function instead of quitting. A paint of the boot screen must not
    // fire it, the first paint of login must, and a further repaint must not fire it again.
    void exit_switch_waits_for_the_login_screen_to_be_drawn()
    {
        QFETCH(bool, hold_check);
        qunsetenv(first_paint_exit::VARIABLE);
        make_app([hold_check](ScriptedPatchService& patch) { patch.hold_check = hold_check; });
        QVERIFY(!first_paint_exit::arm_if_asked(GameApp::main_window()));
        qputenv(first_paint_exit::VARIABLE, "1");
        int drawn = 0;
        QVERIFY(first_paint_exit::arm_if_asked(GameApp::main_window(), [&drawn] { ++drawn; }));
        // It has been read when arming, so it can go now and does not reach later tests, even if a
        // check below fails.
        qunsetenv(first_paint_exit::VARIABLE);
        int painted_boot = 0;
        PaintCounter counter("boot", painted_boot);
        // Installed on the application because the boot screen does not exist yet and could not be
        // watched directly.
        qApp->installEventFilter(&counter);
        _app->start();
        QTRY_VERIFY_WITH_TIMEOUT(window_open(), 5000);
        // A slow check shows the boot screen, and its paint is not the one waited for.
        QTRY_VERIFY_WITH_TIMEOUT(painted_boot > 0 || !hold_check, 5000);
        QCOMPARE(drawn, 0);
        _patch->hold_check = false;
        step();
        QCOMPARE(current_path(), QString(LOGIN));
        QTRY_COMPARE_WITH_TIMEOUT(drawn, 1, 5000);
        // Forces one more paint of the same screen, to show that the switch fires once and not at
        // each paint.
        GameApp::main_window()->view_host()->viewport()->repaint();
        QCoreApplication::processEvents();
        QCOMPARE(drawn, 1);
        QCOMPARE(painted_boot > 0, hold_check);
        qApp->removeEventFilter(&counter);
    }

    // Boot has the login scenery drawn on a worker at the size and device pixels the window then
    // gives the login screen, so its first paint copies it.
    void login_scenery_is_drawn_ahead_for_the_screen_the_window_shows()
    {
        make_app();
        _app->start();
        QCOMPARE(current_path(), QString(LOGIN));
        GameMainWindow* window = GameApp::main_window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QWidget* login = window->current_screen();
        // The screen gets its final size from layout after the window is exposed, so the size is
        // awaited before it is used as the key for the scenery.
        QTRY_COMPARE_WITH_TIMEOUT(login->size(), window->view_size().toSize(), 5000);
        // The view's scale times the screen's pixel ratio, never below 1. A scale of 0.8 on a
        // ratio of 2 gives 1.6, while 0.5 on 1.5 gives 0.75 and is raised to 1.
        const qreal ratio = std::max(1.0, window->view_scale() * window->devicePixelRatioF());
        QVERIFY(login_backdrop::holds(login->size(), ratio));
        // Its workers draw text: they end with the application that started them, not later.
        const QSize size = login->size();
        // The login widget goes with the application, which is why its size was copied first.
        _app.reset();
        QVERIFY(!login_backdrop::holds(size, ratio));
    }

    void boot_without_a_patch_opens_login_and_marks_the_first_screen_change()
    {
        make_app([](ScriptedPatchService& patch) { patch.hold_check = true; });
        // Connected before start(), so the change to the boot screen is counted as well.
        QSignalSpy changes(GameApp::main_window(), &GameMainWindow::screen_changed);
        _app->start();
        QPointer<QWidget> boot_screen = GameApp::main_window()->current_screen();
        QCOMPARE(current_path(), QString("boot"));
        QCOMPARE(_immersive, QList<bool>({true}));
        // Five frames with the check held: boot must wait without asking a second time.
        step(5);
        QCOMPARE(current_path(), QString("boot"));
        QCOMPARE(_patch->checks, 1);
        QCOMPARE(_patch->healthy_marks, 0);

        _patch->hold_check = false;
        step();
        QCOMPARE(current_path(), QString(LOGIN));
        QCOMPARE(_immersive, QList<bool>({true, false}));
        QCOMPARE(_patch->online_checks, 1);
        QCOMPARE(_patch->healthy_marks, 1);
        // Only the first change ends the trial boot.
        GameApp::main_window()->change_screen(new QWidget);
        QCOMPARE(_patch->healthy_marks, 1);
        // The three changes are boot, login and the plain widget above.
        QCOMPARE(changes.count(), 3);
        // A replaced screen is freed by a deferred delete, and this test does not return to an
        // event loop that would deliver it, so it is sent here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(boot_screen.isNull());
        QVERIFY(!GameApp::scene_loading()->busy());
    }

    // A factory that gives null stands for a login screen that fails to build. Boot then stays,
    // the bars stay immersive and online checks do not start. A later screen change must not mark
    // the patch healthy either, because login was never reached.
    void login_that_cannot_be_made_leaves_boot_in_place()
    {
        make_app();
        GameApp::screens().add(LOGIN, [](const QVariant&) { return nullptr; });
        _app->start();
        step(3);
        QCOMPARE(current_path(), QString("boot"));
        QCOMPARE(_patch->online_checks, 0);
        QCOMPARE(_immersive, QList<bool>({true}));
        GameApp::main_window()->change_screen(new QWidget);
        QCOMPARE(_patch->healthy_marks, 0);
    }

    // The loader is busy while the question is open, which keeps boot waiting. Declining downloads
    // nothing, yet the run that goes on still counts as healthy once login opens.
    void found_patch_is_offered_and_a_decline_enters_login()
    {
        make_app([](ScriptedPatchService& patch) { patch.found = {{"revision", 9}, {"bytes", 524288}}; });
        _app->start();
        SceneLoading* loading = GameApp::scene_loading();
        QVERIFY(loading->busy());
        QCOMPARE(loading->screen()->mode(), QString("question"));
        QCOMPARE(current_path(), QString("boot"));
        button("loading_no")->click();
        step();
        QCOMPARE(current_path(), QString(LOGIN));
        QVERIFY(!loading->busy());
        QCOMPARE(_patch->downloads, 0);
        QCOMPARE(_patch->healthy_marks, 1);
    }

    // A patch already waiting to be applied leads to a restart without any new check, hence zero
    // checks. The handler answers false, so boot stays up until the button is pressed.
    void pending_patch_restarts_before_login()
    {
        make_app([](ScriptedPatchService& patch) { patch.set_pending(true); });
        _app->start();
        QCOMPARE(GameApp::scene_loading()->screen()->caption(), QString("正在下载更新"));
        // At most 60 frames, one second of stepped time. If no restart is asked for, the loop ends
        // and the check below fails instead of the test hanging.
        for (int i = 0; i < 60 && _restarts == 0; ++i) {
            step();
        }
        QCOMPARE(_restarts, 1);
        QCOMPARE(_patch->checks, 0);
        QCOMPARE(current_path(), QString("boot"));
        // "稍后重启": the patch waits for the next start and the run goes on to login.
        button("loading_no")->click();
        step();
        QCOMPARE(current_path(), QString(LOGIN));
    }

    void full_client_check_runs_on_android_and_windows_builds_data()
    {
        QTest::addColumn<bool>("android");
        QTest::addColumn<bool>("windows_client");
        QTest::addColumn<int>("checks");
        QTest::newRow("desktop") << false << false << 0;
        QTest::newRow("windows client") << false << true << 1;
        QTest::newRow("android") << true << false << 1;
    }

    // The platform is set before the application is made, and cleanup() puts it back. Holding the
    // patch check freezes boot, so a count of 1 at that point shows that the full-client check did
    // not wait for its end.
    void full_client_check_runs_on_android_and_windows_builds()
    {
        QFETCH(bool, android);
        QFETCH(bool, windows_client);
        QFETCH(int, checks);
        if (android) {
            PlatformInfo::set_os(PlatformInfo::Os::Android);
        }
        PlatformInfo::set_feature("windows_client", windows_client);
        make_app([](ScriptedPatchService& patch) { patch.hold_check = true; });
        _app->start();
        // Started without waiting for it: the patch check is still running.
        QCOMPARE(_full_client_checks, checks);
        QCOMPARE(current_path(), QString("boot"));
        _patch->hold_check = false;
        step();
        QCOMPARE(current_path(), QString(LOGIN));
    }

    void benchmark_builds_hand_over_and_go_no_further_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("benchmark");
        QTest::newRow("interaction") << "interaction_benchmark" << BenchmarkHandover::INTERACTION;
        QTest::newRow("performance") << "performance_benchmark" << BenchmarkHandover::LOAD;
    }

    // A patch is on offer and the Windows client feature is on, so an ordinary boot would check
    // for both. The zero counts therefore come from the benchmark tag and not from a lack of work.
    // Boot must carry the one handover object that the tag selects, as a direct child.
    void benchmark_builds_hand_over_and_go_no_further()
    {
        QFETCH(QString, tag);
        QFETCH(QString, benchmark);
        PlatformInfo::set_feature(tag, true);
        PlatformInfo::set_feature("windows_client", true);
        benchmark_runs::install();
        make_app([](ScriptedPatchService& patch) { patch.found = {{"revision", 9}, {"bytes", 10}}; });
        _app->start();
        // Gives a wrongly started check several frames in which to show up.
        step(5);
        QWidget* boot_screen = GameApp::main_window()->current_screen();
        QCOMPARE(ScreenRegistry::path_of(boot_screen), QString("boot"));
        QVERIFY(boot_screen->findChild<BenchmarkHandover*>(benchmark, Qt::FindDirectChildrenOnly));
        QCOMPARE(boot_screen->findChildren<BenchmarkHandover*>().size(), 1);
        QCOMPARE(_patch->checks, 0);
        QCOMPARE(_full_client_checks, 0);
        QVERIFY(_immersive.isEmpty());
        QVERIFY(!GameApp::scene_loading()->busy());
        QCOMPARE(_patch->healthy_marks, 0);
    }
};

QTEST_MAIN(GameAppTest)
#include "game_app_test.moc"
