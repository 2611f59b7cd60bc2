#pragma once

#include <QWidget>
#include <memory>

class GamePlayerState;
class GameWorldStream;

// What a cultivation page asks of the one panel it holds (see `cultivation_page`).
class cultivation_panel : public QWidget {
public:
    using QWidget::QWidget;

    // Set before the panel is first shown: the wide layout whatever the width.
    bool prefer_wide = false;

    virtual void setup(std::shared_ptr<GamePlayerState> model) = 0;
    virtual void attach_world(GameWorldStream* world) = 0;
    // Stops or resumes the panel's per-frame work, as the page is deactivated and activated.
    virtual void set_paused(bool paused) = 0;
    virtual void _refresh() = 0;
};
