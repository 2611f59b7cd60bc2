/*
 * Watches the window's drawing surface through an event filter and, after the first paint that
 * follows a switch to the login screen, runs a callback once the event loop turns again. A screen
 * change sets a flag and the next paint uses it up, so arming has to come before the login screen
 * is shown.
 */
#include "bootstrap/first_paint_exit.h"

#include "client/game_client_session.h"
#include "core/log_categories.h"
#include "ui/screens/game_main_window.h"
#include "ui/screens/scaled_widget_host.h"
#include "ui/screens/screen_registry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

bool first_paint_exit::arm_if_asked(GameMainWindow* window, std::function<void()> drawn)
{
    // Unset or non-numeric text reads as 0, so "true" does not arm it.
    if (window == nullptr || qEnvironmentVariableIntValue(VARIABLE) != 1) {
        return false;
    }
    if (!drawn) {
        drawn = [] { QCoreApplication::quit(); };
    }
    new first_paint_exit(window, std::move(drawn));
    return true;
}

first_paint_exit::first_paint_exit(GameMainWindow* window, std::function<void()> drawn)
    : QObject(window), _drawn(std::move(drawn))
{
    // The screens are drawn by the holder's viewport: its paint is the one that reaches the window.
    _surface = window->view_host()->viewport();
    _surface->installEventFilter(this);
    connect(window, &GameMainWindow::screen_changed, this, &first_paint_exit::_screen_changed);
}

void first_paint_exit::_screen_changed(QWidget* screen)
{
    // Set again on each change: leaving login before it painted disarms the filter.
    _login_shown = ScreenRegistry::path_of(screen) == GameClientSession::LOGIN_SCENE;
}

bool first_paint_exit::eventFilter(QObject* watched, QEvent* event)
{
    if (_login_shown && watched == _surface && event->type() == QEvent::Paint) {
        // Cleared first, so repaints of the same showing do not run the callback again.
        _login_shown = false;
        qCInfo(vt_ui) << "login screen drawn, as" << VARIABLE << "waits for";
        // Queued: the paint finishes and reaches the window first.
        QTimer::singleShot(0, this, [this] { _drawn(); });
    }
    return QObject::eventFilter(watched, event);
}
