/*
 * Runs the loading overlay for two jobs: changing to another screen, and downloading a patch
 * followed by a restart. Both are coroutines that step along with the frame clock, and _busy lets
 * one run at a time; _begin and _finish bracket each. Questions go through _ask, which waits until
 * the overlay's buttons have set _answer by way of the choice signal. This object can be destroyed
 * during any wait, so after each one a QPointer is tested before a member is touched.
 */
#include "bootstrap/scene_loading.h"

#include "bootstrap/app_restart.h"
#include "bootstrap/loading_screen.h"
#include "client/patch/patch_service.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/log_categories.h"
#include "core/monotonic_clock.h"
#include "ui/dialogs/game_overlay_stack.h"
#include "ui/screens/entry_loading_ready.h"
#include "ui/screens/game_main_window.h"
#include "ui/screens/screen_load.h"

#include <QCoreApplication>
#include <algorithm>
#include <memory>

namespace {

constexpr double BYTES_PER_MB = 1048576.0;
// Holds the bar short of full until the patch is known to be pending; _update_and_restart then
// sets it to 100%.
constexpr double MAX_DOWNLOAD_SHARE = 0.98;
constexpr double VERIFYING_FROM = 0.99;

// A screen that does not implement EntryLoadingReady counts as ready at once.
bool waits_for_ready(QWidget* screen)
{
    const auto* ready = dynamic_cast<const EntryLoadingReady*>(screen);
    return ready && !ready->entry_loading_ready();
}

}  // namespace

SceneLoading::SceneLoading(GameMainWindow* window, const ScreenRegistry& screens, PatchService* patch,
                           FrameClock* clock, QObject* parent)
    : QObject(parent),
      _window(window),
      _screens(screens),
      _patch(patch),
      _clock(clock ? clock : &FrameClock::instance())
{
    _screen = new loading_screen(_clock, window);
    window->overlays().add(_screen, GameMainWindow::LOADING_OVERLAY_LAYER);
    _screen->hide();
    connect(_screen, &loading_screen::accepted, this, [this] {
        // An installed handler sees the yes tap first; if it returns true, the tap is used up and
        // no choice is emitted.
        if (!_yes_handler || !_yes_handler()) {
            Q_EMIT choice(true);
        }
    });
    connect(_screen, &loading_screen::declined, this, [this] { Q_EMIT choice(false); });
    // Anything that emits choice answers an open question, not just the buttons.
    connect(this, &SceneLoading::choice, this, [this](bool value) { _answer = value; });
    connect(_clock, &FrameClock::frame, this, &SceneLoading::_track);
    _restart_handler = [] { return app_restart::request(QCoreApplication::instance()); };
}

SceneLoading::~SceneLoading()
{
    // The overlay's parent is the window, so it would otherwise outlive this object.
    delete _screen;
}

void SceneLoading::_begin()
{
    _busy = true;
    _screen->show();
}

// Every path that called _begin must end here while this object lives, or _busy would refuse all
// later work.
void SceneLoading::_finish()
{
    _busy = false;
    _track_download = false;
    _screen->hide();
}

// path is taken by value because the coroutine goes on after the caller's argument may be gone.
// Before the screen is changed, losing this object counts as cannot_open; afterwards it counts as
// ok, since the new screen is already in place.
QCoro::Task<SceneLoading::LoadResult> SceneLoading::load_scene(QString path)
{
    if (_busy) {
        co_return LoadResult::busy;
    }
    QPointer<SceneLoading> self(this);
    _begin();
    _screen->show_loading("B", "正在加载场景");
    // Gives the overlay frames in which to appear before the load starts.
    co_await _clock->wait_frames(2);
    if (!self) {
        co_return LoadResult::cannot_open;
    }
    const std::shared_ptr<ScreenLoad> load = ScreenLoad::start(_screens, path);
    while (load->status() == ScreenLoad::Status::loading) {
        // Loading fills the first part of the bar, up to LOAD_SHARE; the later steps set 0.9, 0.95
        // and 1.0 themselves.
        _screen->set_progress(load->progress() * LOAD_SHARE);
        co_await _clock->wait_frames(1);
        if (!self) {
            co_return LoadResult::cannot_open;
        }
    }
    if (load->status() == ScreenLoad::Status::failed) {
        qCWarning(vt_ui).noquote() << "cannot open screen" << path;
        _finish();
        co_return LoadResult::cannot_open;
    }
    // Owns the new screen until the window takes it, so an early return in between frees it.
    std::unique_ptr<QWidget> next(load->take());
    if (!next) {
        qCWarning(vt_ui).noquote() << "not a screen:" << path;
        _finish();
        co_return LoadResult::corrupt;
    }
    _screen->set_progress(0.9, "正在准备场景");
    co_await _clock->wait_frames(1);
    if (!self) {
        co_return LoadResult::cannot_open;
    }
    // Taken before release, which empties next; it also turns null if the window frees the screen
    // during the wait.
    QPointer<QWidget> shown = next.get();
    _window->change_screen(next.release());
    co_await _wait_for_ready(shown);
    if (!self) {
        co_return LoadResult::ok;
    }
    co_await _clock->wait_frames(2);
    if (!self) {
        co_return LoadResult::ok;
    }
    _screen->set_progress(1.0, "加载完成");
    co_await _clock->wait_ms(DONE_PAUSE_MS);
    if (!self) {
        co_return LoadResult::ok;
    }
    // Runs before the signal, so that a slot on completed can start another load without being
    // told busy.
    _finish();
    Q_EMIT completed(path);
    co_return LoadResult::ok;
}

// A screen that never reports ready is shown after the limit anyway; one that is freed
// meanwhile ends the wait at once.
QCoro::Task<> SceneLoading::_wait_for_ready(QPointer<QWidget> screen)
{
    QPointer<SceneLoading> self(this);
    const double started = MonotonicClock::instance().now_ms();
    // self is tested first, so the loop ends without touching _screen once this object is gone.
    while (self && screen && waits_for_ready(screen) && MonotonicClock::instance().now_ms() - started < READY_WAIT_MS) {
        _screen->set_progress(0.95, "正在连接地图");
        co_await _clock->wait_frames(1);
    }
}

// Needs a patch service. 5242880 bytes reads as "5.00 MB", and a candidate without a size as 0.00.
// The notes are appended outside the format string, so a percent sign in them is harmless.
QString SceneLoading::_update_question() const
{
    const QJsonObject candidate = _patch->candidate();
    const double megabytes = json::number(candidate, "bytes", 0.0) / BYTES_PER_MB;
    return QString::asprintf("发现资源更新\n大小 %.2f MB\n", megabytes) + json::text(candidate, "notes") +
           "\n是否现在更新？";
}

QCoro::Task<> SceneLoading::ask_update()
{
    if (_busy || !_patch) {
        co_return;
    }
    QPointer<SceneLoading> self(this);
    _begin();
    // A patch that is already downloaded needs no consent to download, so the flow goes straight
    // to the restart.
    if (!_patch->pending()) {
        const bool take = co_await _ask(_update_question(), loading_screen::DEFAULT_YES, loading_screen::DEFAULT_NO);
        if (!self) {
            co_return;
        }
        if (!take) {
            _finish();
            co_return;
        }
    }
    co_await _update_and_restart();
    if (self) {
        _finish();
    }
}

// Loops until the user gives up or the process ends. Leaving the loop does not hide the overlay;
// ask_update does that.
QCoro::Task<> SceneLoading::_update_and_restart()
{
    QPointer<SceneLoading> self(this);
    for (;;) {
        _screen->show_loading("D", "正在下载更新");
        co_await _clock->wait_frames(2);
        if (!self) {
            co_return;
        }
        // On a retry after a failed restart the patch is still pending, so the download is
        // skipped.
        if (!_patch->pending()) {
            _track_download = true;
            co_await _patch->download_update();
            if (!self) {
                co_return;
            }
            // Must be off before a question appears, or _track would overwrite its caption on the
            // next frame.
            _track_download = false;
        }
        if (!_patch->pending()) {
            const bool retry = co_await _ask("更新失败，原版本已保留\n" + _patch->status(), "重试", "稍后更新");
            if (retry && self) {
                continue;
            }
            co_return;
        }
        _screen->set_progress(1.0, "更新完成，正在重启");
        co_await _clock->wait_ms(RESTART_PAUSE_MS);
        if (!self) {
            co_return;
        }
        // A handler that returns false leads straight to the question, without the wait.
        if (_restart_handler && _restart_handler()) {
            // Still running after this: the restart did not take effect.
            co_await _clock->wait_ms(RESTART_WAIT_MS);
            if (!self) {
                co_return;
            }
        }
        const bool again =
            co_await _ask("资源已更新，自动重启未完成\n请重试，或关闭后重新打开游戏。", "重试重启", "稍后重启");
        if (!again || !self) {
            co_return;
        }
    }
}

QCoro::Task<bool> SceneLoading::_ask(QString caption, QString yes, QString no)
{
    QPointer<SceneLoading> self(this);
    // Drops an earlier answer, which would otherwise settle this question at once.
    _answer.reset();
    _screen->question(caption, yes, no);
    // Polled once a frame, so a loader that is freed while it asks leaves nothing waiting.
    while (self && !_answer) {
        co_await _clock->wait_frames(1);
    }
    // The short circuit keeps _answer from being read after this object is freed; that case counts
    // as no.
    co_return self&& _answer.value_or(false);
}

// The two limits differ: a share of 0.985 shows 98% and still says downloading, while 0.995 shows
// 98% and says verifying.
void SceneLoading::_track(double)
{
    if (!_track_download || !_patch) {
        return;
    }
    const double share = _patch->download_progress();
    _screen->set_progress(std::min(MAX_DOWNLOAD_SHARE, share),
                          share >= VERIFYING_FROM ? "正在校验更新" : "正在下载更新");
}
