/*
 * Steps a real SceneLoading by hand and checks its two jobs: covering the window while a screen is
 * loaded, and leading the player through update question, download and restart. init() wires a
 * window, a screen registry and a scripted patch service to one frame clock; load() and ask()
 * start a job and return a shared result that stays empty or false until the job ends. step() then
 * moves time and frames together, and the tests read the overlay's mode, caption and progress
 * between frames. Loader functions run on the global thread pool, outside this stepping.
 */
#include "bootstrap/scene_loading.h"
#include "bootstrap/loading_screen.h"
#include "client/patch/patch_fetch_target.h"
#include "client/patch/patch_fetcher.h"
#include "core/frame_clock.h"
#include "support/render_check.h"
#include "support/scripted_patch_service.h"
#include "support/stepped_clock.h"
#include "ui/dialogs/game_overlay_stack.h"
#include "ui/screens/entry_loading_ready.h"
#include "ui/screens/game_main_window.h"
#include "ui/screens/scaled_widget_host.h"
#include "ui/screens/screen_registry.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>
#include <memory>
#include <optional>

using LoadResult = SceneLoading::LoadResult;

// LoadResult travels through QVariant as a column of failed_loads_data(), and QFETCH needs the
// type known to Qt's meta-type system.
Q_DECLARE_METATYPE(SceneLoading::LoadResult)

namespace {

constexpr double FRAME_SECONDS = 1.0 / 60.0;

// A patch client as the segmented downloader sees it, with nothing for it to take over.
class IdleFetchTarget : public QObject, public PatchFetchTarget {
    Q_OBJECT
public:
    // Empty strings and an empty candidate leave nothing to fetch, and the setters drop what they
    // are given, so no call can turn this target busy or pending during a test.
    QString directory() const override { return {}; }
    QString base_url() const override { return {}; }
    QJsonObject candidate() const override { return {}; }
    QString envelope() const override { return {}; }
    bool busy() const override { return false; }
    void set_busy(bool) override {}
    bool pending() const override { return false; }
    void set_pending(bool) override {}
    QString status() const override { return {}; }
    void set_status(const QString&) override {}
    void announce_changed() override { Q_EMIT changed(); }
    QString inactive_slot() const override { return "a"; }
    bool check_pack(const QString&, const QJsonObject&) const override { return false; }
    bool install_slot(const QString&, const QString&, const QJsonObject&, const QString&) override { return false; }

Q_SIGNALS:
    void changed();
};

// A screen whose readiness the test decides. `ready` starts false, so SceneLoading has to wait
// after the switch until the test sets it, deletes the screen or lets the wait run out.
class ReadyScreen : public QWidget, public EntryLoadingReady {
public:
    bool entry_loading_ready() const override { return ready; }
    bool ready = false;
};

}  // namespace

class SceneLoadingTest : public QObject {
    Q_OBJECT

private:
    SteppedClock _time;
    FrameClock _frames;
    std::unique_ptr<GameMainWindow> _window;
    std::unique_ptr<ScreenRegistry> _screens;
    std::unique_ptr<ScriptedPatchService> _patch;
    std::unique_ptr<SceneLoading> _loading;
    int _restarts = 0;
    // What the restart handler returns: false means the restart did not start, so the restart
    // question follows at once; true makes SceneLoading wait for the run to end before it asks.
    bool _restart_dispatched = false;

    void step(int count = 1, double seconds = FRAME_SECONDS)
    {
        for (int i = 0; i < count; ++i) {
            // The clock moves before the frame runs, so code woken by the frame already sees the
            // new time. The default is one frame of about 16.7 ms.
            _time.advance_ms(seconds * 1000.0);
            _frames.step(seconds);
        }
    }

    // Steps until the condition holds; false when it never does within the limit.
    template <typename Condition>
    bool step_until(Condition condition, int limit = 200)
    {
        // The condition is tested before the first step, so one that already holds uses no frame.
        // The default limit of 200 frames covers about 3.3 s of stepped time; longer waits must
        // pass their own.
        for (int i = 0; i < limit && !condition(); ++i) {
            step();
        }
        return condition();
    }

    std::shared_ptr<std::optional<LoadResult>> load(const QString& path)
    {
        auto result = std::make_shared<std::optional<LoadResult>>();
        // The continuation holds its own share of the result, so the value has a place to go even
        // if the test function has already returned on a failed check.
        _loading->load_scene(path).then([result](LoadResult value) { *result = value; });
        return result;
    }

    std::shared_ptr<bool> ask()
    {
        auto done = std::make_shared<bool>(false);
        _loading->ask_update().then([done] { *done = true; });
        return done;
    }

    loading_screen* overlay() const { return _loading->screen(); }
    QPushButton* button(const char* name) const { return overlay()->findChild<QPushButton*>(name); }
    QString current_path() const { return ScreenRegistry::path_of(_window->current_screen()); }

    void answer(bool yes)
    {
        // One frame after the click is enough for a declined question to end its flow; tests check
        // the result directly after answer(false).
        button(yes ? "loading_yes" : "loading_no")->click();
        step();
    }

    // A failed QVERIFY returns from this helper alone: the test is recorded as failed, but its
    // next lines still run.
    void expect_idle()
    {
        QVERIFY(!_loading->busy());
        QVERIFY(overlay()->isHidden());
    }

private Q_SLOTS:
    void init()
    {
        _window = std::make_unique<GameMainWindow>();
        _screens = std::make_unique<ScreenRegistry>();
        _patch = std::make_unique<ScriptedPatchService>(_frames);
        _loading = std::make_unique<SceneLoading>(_window.get(), *_screens, _patch.get(), &_frames);
        _restarts = 0;
        _restart_dispatched = false;
        _loading->set_restart_handler([this] {
            ++_restarts;
            return _restart_dispatched;
        });
        _screens->add("scenes/test/start", [](const QVariant&) { return new QWidget; });
        _window->change_screen(_screens->build("scenes/test/start"));
        _screens->add("scenes/test/plain", [](const QVariant&) { return new QWidget; });
    }

    void cleanup()
    {
        // The pool is emptied before anything is destroyed, so no loader is still at work for a
        // SceneLoading that is gone. That object goes before the patch service, window and
        // registry it was built on.
        QThreadPool::globalInstance()->waitForDone();
        _loading.reset();
        _patch.reset();
        _window.reset();
        _screens.reset();
    }

    void overlay_is_made_hidden_above_the_screens()
    {
        QCOMPARE(overlay()->parentWidget(), _window->view());
        QCOMPARE(_window->overlays().layer_of(overlay()), 1000);
        QVERIFY(overlay()->isHidden());
        QCOMPARE(overlay()->mode(), QString());
        QVERIFY(!_loading->busy());
    }

    void screen_without_ready_hook_is_shown_two_frames_after_the_switch()
    {
        QSignalSpy completed(_loading.get(), &SceneLoading::completed);
        QSignalSpy switched(_window.get(), &GameMainWindow::screen_changed);
        const auto result = load("scenes/test/plain");
        QVERIFY(_loading->busy());
        QVERIFY(!overlay()->isHidden());
        QCOMPARE(overlay()->mode(), QString("loading"));
        QCOMPARE(overlay()->caption(), QString("正在加载场景"));
        QCOMPARE(overlay()->frame_count(), loading_screen::FRAME_COUNT);

        // The cover shows for two frames before the load starts.
        step();
        QCOMPARE(overlay()->progress(), 0.0);
        QVERIFY(step_until([&] { return switched.count() == 1; }));
        QCOMPARE(current_path(), QString("scenes/test/plain"));
        // The switch itself gives 90, which holds for one more frame; on the second frame after it
        // there is no readiness to wait for, and the progress goes to 100.
        QCOMPARE(overlay()->progress(), 90.0);
        step();
        QCOMPARE(overlay()->progress(), 90.0);
        step();
        QCOMPARE(overlay()->progress(), 100.0);
        QCOMPARE(overlay()->caption(), QString("加载完成"));
        QVERIFY(_loading->busy());

        // A short pause at 100 %, then the overlay goes.
        step(6);
        QVERIFY(_loading->busy());
        QVERIFY(step_until([&] { return result->has_value(); }, 3));
        QCOMPARE(result->value(), LoadResult::ok);
        QCOMPARE(completed.count(), 1);
        QCOMPARE(completed.at(0).at(0).toString(), QString("scenes/test/plain"));
        expect_idle();
    }

    void failed_loads_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<LoadResult>("expected");
        QTest::newRow("unknown path") << "scenes/test/missing" << LoadResult::cannot_open;
        QTest::newRow("files that cannot be read") << "scenes/test/unreadable" << LoadResult::cannot_open;
        QTest::newRow("factory that builds no screen") << "scenes/test/no_screen" << LoadResult::corrupt;
    }

    void failed_loads()
    {
        QFETCH(QString, path);
        QFETCH(LoadResult, expected);
        // The third argument prepares data ahead of the factory. Its empty optional alone makes
        // the load fail, since the factory beside it would build a proper widget.
        _screens->add(
            "scenes/test/unreadable", [](const QVariant&) { return new QWidget; },
            [](const ScreenRegistry::Progress&) { return std::optional<QVariant>(); });
        _screens->add("scenes/test/no_screen", [](const QVariant&) { return nullptr; });
        QSignalSpy completed(_loading.get(), &SceneLoading::completed);
        const auto result = load(path);
        // Two frames get past the cover so that the load has started; waiting for the pool then
        // takes thread speed out of the five-frame limit.
        step(2);
        QThreadPool::globalInstance()->waitForDone();
        QVERIFY(step_until([&] { return result->has_value(); }, 5));
        QCOMPARE(result->value(), expected);
        QCOMPARE(current_path(), QString("scenes/test/start"));
        QCOMPARE(completed.count(), 0);
        expect_idle();

        // Cleared, so the caller can try again.
        const auto again = load("scenes/test/plain");
        QVERIFY(step_until([&] { return again->has_value(); }));
        QCOMPARE(again->value(), LoadResult::ok);
    }

    void load_while_busy_returns_at_once_and_leaves_the_overlay_alone()
    {
        const auto first = load("scenes/test/plain");
        step(2);
        const QString caption = overlay()->caption();
        const double progress = overlay()->progress();
        const auto second = load("scenes/test/start");
        QVERIFY(second->has_value());
        QCOMPARE(second->value(), LoadResult::busy);
        QCOMPARE(overlay()->caption(), caption);
        QCOMPARE(overlay()->progress(), progress);
        QVERIFY(_loading->busy());
        QVERIFY(step_until([&] { return first->has_value(); }));
        QCOMPARE(first->value(), LoadResult::ok);
        QCOMPARE(current_path(), QString("scenes/test/plain"));
    }

    void load_during_the_update_question_returns_busy()
    {
        _patch->set_candidate({{"revision", 4}, {"bytes", 1048576}});
        const auto done = ask();
        QCOMPARE(overlay()->mode(), QString("question"));
        // An open question counts as busy just like a running load, so load_scene() is turned down
        // without a frame in between and the question stays on screen.
        const auto result = load("scenes/test/plain");
        QVERIFY(result->has_value());
        QCOMPARE(result->value(), LoadResult::busy);
        QCOMPARE(overlay()->mode(), QString("question"));
        answer(false);
        QVERIFY(*done);
        expect_idle();
    }

    void loader_progress_fills_the_first_85_percent()
    {
        // `reported` tells the test that the loader has posted its progress, and `go` keeps the
        // loader from finishing until the overlay has been read. Without them 42.5 might be passed
        // before a frame shows it.
        QSemaphore reported;
        QSemaphore go;
        _screens->add(
            "scenes/test/threaded",
            [](const QVariant& prepared) {
                // Widgets must be created on the GUI thread, so the loader thread hands over a
                // plain value and the factory builds the screen from it. The object name shows
                // later that the value arrived.
                auto* screen = new QWidget;
                screen->setObjectName(prepared.toString());
                return screen;
            },
            [&](const ScreenRegistry::Progress& progress) {
                progress(0.5);
                reported.release();
                go.acquire();
                return std::optional<QVariant>(QString("prepared on a loader thread"));
            });
        const auto result = load("scenes/test/threaded");
        step(2);
        // This blocks the test thread, so it must come after the two cover frames; before them the
        // loader has not started and nothing would release the semaphore.
        reported.acquire();
        step();
        // Half of the loader's 85 percent is 42.5, and the label rounds it up to 43%.
        QCOMPARE(overlay()->progress(), 42.5);
        QCOMPARE(overlay()->findChild<QLabel*>("loading_percent")->text(), QString("43%"));
        QCOMPARE(overlay()->caption(), QString("正在加载场景"));
        // Released before waiting for the pool, which would otherwise never become idle while the
        // loader sits in go.acquire().
        go.release();
        QThreadPool::globalInstance()->waitForDone();
        QVERIFY(step_until([&] { return result->has_value(); }));
        QCOMPARE(result->value(), LoadResult::ok);
        QCOMPARE(_window->current_screen()->objectName(), QString("prepared on a loader thread"));
    }

    void wait_for_the_new_screen_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<double>("expected_ms");
        QTest::newRow("never ready: shown after the limit") << "never" << 12000.0;
        QTest::newRow("ready after 3 s") << "ready" << 3000.0;
        QTest::newRow("freed during the wait") << "freed" << 2000.0;
    }

    void wait_for_the_new_screen()
    {
        QFETCH(QString, behaviour);
        QFETCH(double, expected_ms);
        _screens->add("scenes/test/slow", [](const QVariant&) { return new ReadyScreen; });
        QSignalSpy switched(_window.get(), &GameMainWindow::screen_changed);
        const auto result = load("scenes/test/slow");
        QVERIFY(step_until([&] { return switched.count() == 1; }));
        auto* screen = dynamic_cast<ReadyScreen*>(_window->current_screen());
        QVERIFY(screen);
        const double switched_at = _time.now_ms();
        // Frames of 250 ms keep the 12 s row short: 80 of them reach 20 s, enough for the longest
        // wait.
        constexpr double STEP_MS = 250.0;
        double shown_after = -1.0;
        for (int i = 0; i < 80 && shown_after < 0.0; ++i) {
            const double waited = _time.now_ms() - switched_at;
            // `waited` is read before the step, so a change made at 3000 ms is first seen by the
            // frame at 3250, and the two frames to 100 percent end by 3750. The upper bound of
            // four steps allows 4000.
            if (behaviour == "ready" && waited >= 3000.0) {
                screen->ready = true;
            }
            // Deletes the current screen under the running wait, which must then end early and
            // still report ok. Clearing the pointer keeps later rounds of the loop from deleting
            // it again.
            if (behaviour == "freed" && waited >= 2000.0 && screen) {
                delete screen;
                screen = nullptr;
            }
            step(1, STEP_MS / 1000.0);
            if (overlay()->caption() == "正在连接地图") {
                QCOMPARE(overlay()->progress(), 95.0);
            } else if (overlay()->progress() == 100.0) {
                shown_after = _time.now_ms() - switched_at;
            }
        }
        // The wait ends on the first frame that sees the change, then two frames to 100 %.
        QVERIFY2(shown_after >= expected_ms && shown_after <= expected_ms + 4 * STEP_MS,
                 qPrintable(QString::number(shown_after)));
        QVERIFY(step_until([&] { return result->has_value(); }));
        QCOMPARE(result->value(), LoadResult::ok);
        expect_idle();
    }

    void update_question_declined()
    {
        _patch->set_candidate({{"revision", 7}, {"bytes", 3145728}, {"notes", "修复若干问题"}});
        const auto done = ask();
        QVERIFY(_loading->busy());
        QCOMPARE(overlay()->mode(), QString("question"));
        // 3145728 / 1048576 = 3.00 MB. The notes get a line of their own between the size and the
        // question.
        QCOMPARE(overlay()->caption(), QString("发现资源更新\n大小 3.00 MB\n修复若干问题\n是否现在更新？"));
        QCOMPARE(button("loading_yes")->text(), QString("确认更新"));
        QCOMPARE(button("loading_no")->text(), QString("暂不更新"));
        answer(false);
        QVERIFY(*done);
        QCOMPARE(_patch->downloads, 0);
        expect_idle();
    }

    void ask_update_while_busy_does_nothing()
    {
        _patch->set_candidate({{"revision", 7}, {"bytes", 10}});
        const auto first = ask();
        const auto second = ask();
        QVERIFY(*second);
        QVERIFY(!*first);
        answer(false);
        QVERIFY(*first);
    }

    void pending_patch_goes_straight_to_restart_and_a_refused_restart_asks_again()
    {
        // A patch that is already pending skips the question and the download: `downloads` stays 0
        // and the flow goes from the cover frames to the restart.
        _patch->set_pending(true);
        const auto done = ask();
        QCOMPARE(overlay()->mode(), QString("loading"));
        QCOMPARE(overlay()->caption(), QString("正在下载更新"));
        QCOMPARE(overlay()->frame_count(), loading_screen::DOWNLOAD_FRAME_COUNT);
        step(2);
        QCOMPARE(overlay()->caption(), QString("更新完成，正在重启"));
        QCOMPARE(overlay()->progress(), 100.0);
        QCOMPARE(_patch->downloads, 0);

        // The first refusal is answered with a retry, which runs the same path again. After the
        // second refusal the question stays open for the answer below the loop.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            const double paused_from = _time.now_ms();
            QVERIFY(step_until([&] { return _restarts == attempt; }));
            QVERIFY(_time.now_ms() - paused_from >= SceneLoading::RESTART_PAUSE_MS);
            // The restart may come up to 40 ms after the pause, a little over two frames, because
            // time moves in 16.7 ms steps.
            QVERIFY(_time.now_ms() - paused_from < SceneLoading::RESTART_PAUSE_MS + 40.0);
            // Not dispatched: the restart question follows at once.
            QCOMPARE(overlay()->mode(), QString("question"));
            QCOMPARE(overlay()->caption(), QString("资源已更新，自动重启未完成\n请重试，或关闭后重新打开游戏。"));
            QCOMPARE(button("loading_yes")->text(), QString("重试重启"));
            QCOMPARE(button("loading_no")->text(), QString("稍后重启"));
            if (attempt == 1) {
                answer(true);
                QCOMPARE(overlay()->caption(), QString("正在下载更新"));
                step(2);
                QCOMPARE(overlay()->caption(), QString("更新完成，正在重启"));
            }
        }
        answer(false);
        QVERIFY(*done);
        QVERIFY(_patch->pending());
        expect_idle();
    }

    void dispatched_restart_that_does_not_end_the_run_asks_after_six_seconds()
    {
        _patch->set_pending(true);
        _restart_dispatched = true;
        const auto done = ask();
        QVERIFY(step_until([&] { return _restarts == 1; }));
        const double dispatched_at = _time.now_ms();
        // The handler reported a restart, so the question waits RESTART_WAIT_MS. The default 200
        // frames would give up after about 3.3 s; 500 frames reach about 8.3 s.
        QVERIFY(step_until([&] { return overlay()->mode() == "question"; }, 500));
        QVERIFY(_time.now_ms() - dispatched_at >= SceneLoading::RESTART_WAIT_MS);
        answer(false);
        QVERIFY(*done);
    }

    void accepted_update_downloads_and_a_failure_offers_a_retry()
    {
        _patch->set_candidate({{"revision", 7}, {"bytes", 2048}});
        _patch->download_succeeds = false;
        const auto done = ask();
        answer(true);
        QCOMPARE(overlay()->caption(), QString("正在下载更新"));
        QVERIFY(step_until([&] { return overlay()->mode() == "question"; }));
        QCOMPARE(_patch->downloads, 1);
        QCOMPARE(overlay()->caption(), QString("更新失败，原版本已保留\n") + ScriptedPatchService::FAILED_STATUS);
        QCOMPARE(button("loading_yes")->text(), QString("重试"));
        QCOMPARE(button("loading_no")->text(), QString("稍后更新"));

        _patch->download_succeeds = true;
        // A retry downloads again without repeating the update question, which is why the count
        // reaches 2 after a single click.
        answer(true);
        QVERIFY(step_until([&] { return _restarts == 1; }));
        QCOMPARE(_patch->downloads, 2);
        answer(false);
        QVERIFY(*done);
    }

    void failed_download_postponed_returns_with_nothing_changed()
    {
        _patch->set_candidate({{"revision", 7}, {"bytes", 2048}});
        _patch->download_succeeds = false;
        const auto done = ask();
        answer(true);
        QVERIFY(step_until([&] { return overlay()->mode() == "question"; }));
        answer(false);
        QVERIFY(*done);
        QVERIFY(!_patch->pending());
        QCOMPARE(_restarts, 0);
        expect_idle();
    }

    void download_progress_is_copied_onto_the_overlay_data()
    {
        QTest::addColumn<double>("share");
        QTest::addColumn<double>("shown");
        QTest::addColumn<QString>("caption");
        QTest::newRow("half") << 0.5 << 50.0 << "正在下载更新";
        // The bar does not go past 98 while the download runs: 98.5 and 99.5 both show 98.0. What
        // changes between 0.985 and 0.995 is the caption, which turns to verifying.
        QTest::newRow("held below the end") << 0.985 << 98.0 << "正在下载更新";
        QTest::newRow("verifying") << 0.995 << 98.0 << "正在校验更新";
    }

    void download_progress_is_copied_onto_the_overlay()
    {
        QFETCH(double, share);
        QFETCH(double, shown);
        QFETCH(QString, caption);
        _patch->set_candidate({{"revision", 7}, {"bytes", 2048}});
        _patch->hold_download = true;
        const auto done = ask();
        answer(true);
        step(2);
        QCOMPARE(_patch->downloads, 1);
        _patch->progress = share;
        step();
        QCOMPARE(overlay()->progress(), shown);
        QCOMPARE(overlay()->caption(), caption);
        _patch->hold_download = false;
        QVERIFY(step_until([&] { return _restarts == 1; }));
        // Once the download is over its progress no longer reaches the overlay.
        _patch->progress = 0.1;
        step();
        QCOMPARE(overlay()->caption(), QString("资源已更新，自动重启未完成\n请重试，或关闭后重新打开游戏。"));
        answer(false);
        QVERIFY(*done);
    }

    void overlay_covers_the_window_while_loading()
    {
        _window->show();
        const auto result = load("scenes/test/plain");
        step(2);
        QCOMPARE(overlay()->geometry(), _window->view()->rect());
        // What a press would hit belongs to the overlay, not to the screen below.
        QWidget* hit = scaled_widget_host::widget_at(_window.get(), QPoint(4, 4));
        QVERIFY(hit == overlay() || overlay()->isAncestorOf(hit));
        QCOMPARE(render_check::save_and_check(_window.get(), "boot_window_loading.png"), QStringList());
        QVERIFY(step_until([&] { return result->has_value(); }));
    }

    void downloader_that_does_not_take_over_passes_the_yes_on_once()
    {
        IdleFetchTarget target;
        PatchFetcher fetcher(nullptr, &_frames);
        QVERIFY(fetcher.install(&target, _loading.get()));
        QSignalSpy choices(_loading.get(), &SceneLoading::choice);
        _patch->set_candidate({{"revision", 7}, {"bytes", 2048}});
        const auto done = ask();
        answer(true);
        // With the fetcher installed, a single `choice` shows that the yes is neither swallowed
        // nor sent twice, and the scripted service then does the download.
        QCOMPARE(choices.count(), 1);
        QCOMPARE(choices.at(0).at(0).toBool(), true);
        QVERIFY(step_until([&] { return _patch->downloads == 1; }));
        QVERIFY(step_until([&] { return _restarts == 1; }));
        answer(false);
        QVERIFY(*done);
    }

    void cancel_key_answers_no_to_the_update_question()
    {
        _patch->set_candidate({{"revision", 7}, {"bytes", 2048}});
        _window->show();
        const auto done = ask();
        // The key goes to the screen under the overlay, not to a button, and must still answer no:
        // the flow ends after one frame without a download.
        QTest::keyClick(_window->current_screen(), Qt::Key_Escape);
        step();
        QVERIFY(*done);
        QCOMPARE(_patch->downloads, 0);
        expect_idle();
    }
};

QTEST_MAIN(SceneLoadingTest)
#include "scene_loading_test.moc"
