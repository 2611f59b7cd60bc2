/*
 * Passes the frame-rate cap to FrameClock and vertical sync to Qt's default surface format, and
 * tells a headless run by the name of Qt's platform plugin.
 */
#include "platform/game_display.h"

#include "core/frame_clock.h"

#include <QGuiApplication>
#include <QSurfaceFormat>

GameDisplay& GameDisplay::instance()
{
    static GameDisplay display;
    return display;
}

void GameDisplay::set_fps_cap(int fps)
{
    FrameClock::instance().set_fps(fps);
}

void GameDisplay::set_vsync(bool on)
{
    // Starts from the current default so that the other format settings survive.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(on ? 1 : 0);
    QSurfaceFormat::setDefaultFormat(format);
}

bool GameDisplay::is_real_window() const
{
    // Without a QGuiApplication there is no window platform to ask about.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return false;
    }
    const QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}
