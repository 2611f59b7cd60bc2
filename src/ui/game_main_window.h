#pragma once

#include <QStackedWidget>
#include <QWidget>

class GameOverlayStack;

// The one window of the client: a screen host below the overlays that stand above every screen.
class GameMainWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int DESIGN_WIDTH = 720;
    static constexpr int DESIGN_HEIGHT = 1280;
    // Display layers of the overlays that stand above every screen, lowest first.
    static constexpr int UPDATE_BANNER_LAYER = 900;
    static constexpr int LOADING_OVERLAY_LAYER = 1000;
    static constexpr int FULL_CLIENT_PROMPT_LAYER = 1100;

    explicit GameMainWindow(QWidget* parent = nullptr);

    QStackedWidget* screen_host() const { return _screen_host; }
    // Keeps the global overlays above the screens, ordered by their layers.
    GameOverlayStack& overlays();

    QWidget* current_screen() const { return _screen_host->currentWidget(); }
    // Makes the screen the current one (taking it over) and frees the previous one once
    // control returns to the event loop, so a screen may switch away from itself.
    void change_screen(QWidget* screen);

Q_SIGNALS:
    void screen_changed(QWidget* screen);

private:
    QStackedWidget* _screen_host = nullptr;
};
