#pragma once

#include <QStackedWidget>
#include <QWidget>

// The one window of the client: a screen host below the overlays that stand above every screen.
class GameMainWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int DESIGN_WIDTH = 720;
    static constexpr int DESIGN_HEIGHT = 1280;

    explicit GameMainWindow(QWidget* parent = nullptr);

    QStackedWidget* screen_host() const { return _screen_host; }

private:
    QStackedWidget* _screen_host = nullptr;
};
