#pragma once

class GameMainWindow;

// A screen that works with the window it is shown in (the landscape mode switches the window's
// mode and canvas). The window hands itself over when it makes the screen current, so the
// screen never looks for it through the widget tree it happens to be drawn in.
class MainWindowScreen {
public:
    virtual ~MainWindowScreen() = default;

    virtual void set_main_window(GameMainWindow* window) = 0;
};
