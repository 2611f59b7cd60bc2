#pragma once

#include "features/treasure/treasure_hud.h"
#include "ui/parts/treasure_hud_hook.h"

#include <QPoint>
#include <QPointer>

// The treasure-map HUD of the play screen, named `TreasureHud` in the combat HUD layer. It
// stands under the landscape HUD's info point in landscape mode and under the strips' place of
// the combat HUD layer in portrait, and its results open in the modal dialog unless the screen
// is being left.
class main_game_modes_treasure : public treasure_hud_hook {
    Q_OBJECT
public:

    using treasure_hud_hook::treasure_hud_hook;

    void setup(main_game_screen* screen) override;
    treasure_hud* hud() const override { return _hud; }

private:
    QPointer<treasure_hud> _hud;
};
