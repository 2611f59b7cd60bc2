#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class GameMainWindow;

// For timing the start from outside: with `VT_EXIT_AFTER_LOGIN_PAINT` set to 1 the
// application quits once the window has drawn the login screen for the first time, so the
// whole process measures start-up to the login screen. Unset, nothing is watched.
class first_paint_exit : public QObject {
    Q_OBJECT
public:
    static constexpr const char* VARIABLE = "VT_EXIT_AFTER_LOGIN_PAINT";

    // Watches `window` when the variable asks for it (the watcher is a child of the window)
    // and runs `drawn`, by default quitting the application, after that first paint.
    static bool arm_if_asked(GameMainWindow* window, std::function<void()> drawn = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    first_paint_exit(GameMainWindow* window, std::function<void()> drawn);
    void _screen_changed(QWidget* screen);

    std::function<void()> _drawn;
    QPointer<QWidget> _surface;
    bool _login_shown = false;
};
