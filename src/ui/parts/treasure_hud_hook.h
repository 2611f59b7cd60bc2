#pragma once

#include <QObject>
#include <QWidget>

class main_game_screen;

// The treasure-hunt HUD as the play screen sees it: set up with the screen, whose world
// frames it follows last. This base shows nothing and stands in until the treasure hunt is built.
class treasure_hud_hook : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void setup(main_game_screen* screen) { Q_UNUSED(screen); }
    // The HUD drawn over the battle view once set up (none here), for what must keep clear of it.
    virtual QWidget* hud() const { return nullptr; }
};
