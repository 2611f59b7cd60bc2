#include "ui/screens/game_exploration_display.h"

#include "client/state/game_settings.h"
#include "core/deadline_timers.h"
#include "core/frame_clock.h"
#include "platform/android_system_bars.h"
#include "platform/platform_info.h"
#include "platform/screen_orientation.h"
#include "ui/screens/game_main_window.h"

#include <QEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

GameExplorationDisplay::GameExplorationDisplay(FrameClock& clock, GameSettings* settings, QObject* parent)
    : QObject(parent), _clock(clock), _timers(new DeadlineTimers(this, &clock)), _settings(settings)
{
}

GameExplorationDisplay::~GameExplorationDisplay()
{
    restore();
}

QSize GameExplorationDisplay::canvas_for(int percent)
{
    const double factor = 100.0 / (GameSettings::HUD_SCALES.contains(percent) ? percent : DEFAULT_HUD_SCALE);
    return QSize(int(std::lround(LANDSCAPE_CANVAS.width() * factor)),
                 int(std::lround(LANDSCAPE_CANVAS.height() * factor)));
}

// The limit is 1.5 times the size at 100 percent, times the HUD scale: the window divided by
// it, rounded up, is the smallest canvas that keeps the magnification within it.
QSize GameExplorationDisplay::desktop_canvas(QSize target, QSize window)
{
    const double limit_units = DESKTOP_MAX_UI_SCALE * LANDSCAPE_CANVAS.width();
    const auto widened = [&](int length, int window_length) {
        return std::max(length, int(std::ceil(double(window_length) * target.width() / limit_units)));
    };
    return QSize(widened(target.width(), window.width()), widened(target.height(), window.height()));
}

QRect GameExplorationDisplay::window_geometry(const QRect& available, const QMargins& frame)
{
    const QRect room = available.marginsRemoved(frame);
    const int width =
        std::max(1, std::min(room.width(), room.height() * LANDSCAPE_CANVAS.width() / LANDSCAPE_CANVAS.height()));
    QRect placed(QPoint(), QSize(width, width * LANDSCAPE_CANVAS.height() / LANDSCAPE_CANVAS.width()));
    placed.moveCenter(room.center());
    return placed;
}

void GameExplorationDisplay::enter(GameMainWindow* window)
{
    if (_active || window == nullptr) return;
    _window = window;
    _saved_canvas = window->design_canvas();
    _saved_size = window->size();
    _saved_position = window->pos();
    _saved_state = window->windowState();
    _saved_borderless = window->windowFlags().testFlag(Qt::FramelessWindowHint);
    _saved_orientation = ScreenOrientation::instance().requested();
    _active = true;
    window->set_design_canvas(canvas_for(_hud_scale()));
    if (PlatformInfo::is_mobile()) ScreenOrientation::instance().request(ScreenOrientation::SENSOR_LANDSCAPE);
    window->setWindowState((_saved_state & ~(Qt::WindowMinimized | Qt::WindowMaximized)) | Qt::WindowFullScreen);
    if (AndroidSystemBars* bars = AndroidSystemBars::instance()) bars->set_immersive(true);
    window->installEventFilter(this);
    _filtered = window;
    const QPointer<GameExplorationDisplay> alive(this);
    _clock.defer_to_frame_end([alive] {
        if (alive != nullptr) alive->_fit();
    });
    _timers->after(FULL_SCREEN_WAIT_MS, [this] { _shape_window(); });
}

void GameExplorationDisplay::refit()
{
    _fit();
}

void GameExplorationDisplay::restore()
{
    if (!_active) return;
    _active = false;
    _timers->clear();
    GameMainWindow* window = _window;
    _window = nullptr;
    _filtered = nullptr;
    if (window == nullptr) return;
    window->removeEventFilter(this);
    window->set_design_canvas(_saved_canvas);
    if (PlatformInfo::is_mobile()) ScreenOrientation::instance().request(_saved_orientation);
    window->setWindowState(_saved_state);
    if (AndroidSystemBars* bars = AndroidSystemBars::instance()) bars->set_immersive(false);
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint) != _saved_borderless) {
        // Changing a flag hides a shown window.
        const bool shown = window->isVisible();
        window->setWindowFlag(Qt::FramelessWindowHint, _saved_borderless);
        if (shown) window->show();
    }
    if (!(_saved_state & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) {
        window->resize(_saved_size);
        window->move(_saved_position);
    }
}

bool GameExplorationDisplay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _filtered && event->type() == QEvent::Resize) _fit();
    // The system took the window out of full screen, or would not put it there: once it has
    // given the window its new size.
    if (watched == _filtered && event->type() == QEvent::WindowStateChange) {
        _timers->after(STATE_SETTLE_MS, [this] { _shape_window(); });
    }
    return QObject::eventFilter(watched, event);
}

// A desktop window the system did not make full screen (no window manager, one that refuses,
// the player putting it back into a window) keeps the portrait window's shape, which squeezes
// the landscape canvas into a band: the mode gives it a landscape shape of its own instead. A
// window already wider than tall is the player's and is left alone.
void GameExplorationDisplay::_shape_window()
{
    GameMainWindow* window = _window;
    if (!_active || window == nullptr || PlatformInfo::is_mobile() || window->width() >= window->height()) return;
    const QScreen* display = window->screen();
    if (display == nullptr) return;
    const bool covering = window->frameGeometry().contains(display->availableGeometry());
    if (covering) return;
    window->setWindowState(window->windowState() & ~(Qt::WindowFullScreen | Qt::WindowMaximized));
    const QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    window->setGeometry(window_geometry(display->availableGeometry(), frame));
}

int GameExplorationDisplay::_hud_scale() const
{
    const GameSettings* settings = _settings != nullptr ? _settings.data() : GameSettings::instance();
    if (settings == nullptr) return DEFAULT_HUD_SCALE;
    return settings->values().value("hud_scale").toInt(DEFAULT_HUD_SCALE);
}

void GameExplorationDisplay::_fit()
{
    if (!_active || _window == nullptr) return;
    QSize target = canvas_for(_hud_scale());
    if (!PlatformInfo::is_mobile()) target = desktop_canvas(target, _window->size());
    if (target != _window->design_canvas()) _window->set_design_canvas(target);
}
