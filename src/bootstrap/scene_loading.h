#pragma once

#include "bootstrap/loading_screen.h"
#include "client/patch/update_overlay.h"
#include "ui/screens/loading_overlay_flow.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class FrameClock;
class GameMainWindow;
class PatchService;
class ScreenRegistry;

// The global screen loader (`SceneLoading`). It covers the display with the loading overlay
// for the steps into the game: it prepares the next screen on a loader thread, switches to
// it and keeps the cover up until the new screen can be shown. The same overlay runs the
// resource-patch flow: the update question, the download and the restart. As UpdateOverlay
// it lets the segmented patch downloader drive the overlay and take the yes press first.
class SceneLoading : public QObject, public LoadingOverlayFlow, public UpdateOverlay {
    Q_OBJECT
public:
    static constexpr double READY_WAIT_MS = 12000.0;
    static constexpr double RESTART_PAUSE_MS = 350.0;
    static constexpr double RESTART_WAIT_MS = 6000.0;
    static constexpr double DONE_PAUSE_MS = 120.0;
    static constexpr double LOAD_SHARE = 0.85;

    enum class LoadResult { ok, busy, cannot_open, corrupt };
    // Restarts the application; says whether a restart was dispatched.
    using RestartHandler = std::function<bool()>;

    // The overlay is made at once and added above the window's screens, hidden. Without a
    // patch service the update flow does nothing.
    SceneLoading(GameMainWindow* window, const ScreenRegistry& screens, PatchService* patch,
                 FrameClock* clock = nullptr, QObject* parent = nullptr);
    ~SceneLoading() override;

    bool busy() const override { return _busy; }
    loading_screen* screen() const { return _screen; }
    void set_restart_handler(RestartHandler handler) { _restart_handler = std::move(handler); }

    // Loads and switches to the screen of the path behind the overlay. While busy it
    // returns busy at once and leaves the overlay alone.
    QCoro::Task<LoadResult> load_scene(QString path);
    // The update question, download and restart for the patch candidate. Returns when the
    // player declined or postponed; does nothing while busy.
    QCoro::Task<> ask_update() override;

    QString mode() const override { return _screen->mode(); }
    void show_loading(const QString& kind, const QString& caption) override { _screen->show_loading(kind, caption); }
    void set_progress(double value, const QString& caption) override { _screen->set_progress(value, caption); }
    void question(const QString& caption, const QString& yes, const QString& no) override
    {
        _screen->question(caption, yes, no);
    }
    void set_yes_handler(YesHandler handler) override { _yes_handler = std::move(handler); }
    void answer(bool value) override { Q_EMIT choice(value); }

Q_SIGNALS:
    // The answer to the overlay's current question.
    void choice(bool value);
    void completed(const QString& path);

private:
    QCoro::Task<> _update_and_restart();
    QCoro::Task<bool> _ask(QString caption, QString yes, QString no);
    QCoro::Task<> _wait_for_ready(QPointer<QWidget> screen);
    QString _update_question() const;
    void _begin();
    void _finish();
    void _track(double dt_seconds);

    GameMainWindow* _window;
    const ScreenRegistry& _screens;
    PatchService* _patch;
    FrameClock* _clock;
    QPointer<loading_screen> _screen;
    RestartHandler _restart_handler;
    YesHandler _yes_handler;
    bool _busy = false;
    bool _track_download = false;
    std::optional<bool> _answer;
};
