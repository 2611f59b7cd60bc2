#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

class DeadlineTimers;
class FrameClock;
class GameMainWindow;
class GameSettings;

// The window mode of the landscape HUD: while active the window is full screen (immersive
// bars on Android, landscape on phones) and lays its view out on the landscape design canvas
// of the HUD scale setting, refitted as the window changes size. Everything it changed is
// put back when the mode ends.
class GameExplorationDisplay : public QObject {
    Q_OBJECT
public:
    static constexpr QSize LANDSCAPE_CANVAS{1600, 900};
    static constexpr double DESKTOP_MAX_UI_SCALE = 1.5;
    static constexpr int DEFAULT_HUD_SCALE = 100;
    // How long the window system has to make the window full screen before the mode shapes the
    // window itself.
    static constexpr double FULL_SCREEN_WAIT_MS = 1000.0;
    // How long the window system has to give the window its size after a change of its mode.
    static constexpr double STATE_SETTLE_MS = 250.0;

    // `settings` nullptr reads the running application's store (scale 100 without one).
    explicit GameExplorationDisplay(FrameClock& clock, GameSettings* settings = nullptr, QObject* parent = nullptr);
    ~GameExplorationDisplay() override;

    // The canvas of a HUD scale in percent; a scale that is not offered counts as 100.
    static QSize canvas_for(int percent);
    // The canvas on a desktop window: widened on each axis so that the content is never
    // drawn larger than the most the HUD scale allows.
    static QSize desktop_canvas(QSize target, QSize window);
    // The window of the mode where the system leaves it a window on a screen whose free area is
    // `available`: the largest 16:9 size whose frame fits, centred.
    static QRect window_geometry(const QRect& available, const QMargins& frame);

    bool active() const { return _active; }
    void enter(GameMainWindow* window);
    void refit();
    void restore();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int _hud_scale() const;
    void _fit();
    void _shape_window();

    FrameClock& _clock;
    DeadlineTimers* _timers = nullptr;
    QPointer<GameSettings> _settings;
    QPointer<GameMainWindow> _window;
    // The window as the event filter sees it: compared as a plain object, since its events
    // still come while it is being destroyed, when it is no longer a GameMainWindow.
    const QObject* _filtered = nullptr;
    bool _active = false;
    QSize _saved_canvas;
    QSize _saved_size;
    QPoint _saved_position;
    Qt::WindowStates _saved_state;
    bool _saved_borderless = false;
    int _saved_orientation = -1;
};
