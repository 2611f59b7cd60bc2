/*
 * Builds the treasure HUD on the combat HUD layer, ties it to the screen's clock, player state and
 * world stream, and routes its results to the modal dialog. Everything happens in one setup call,
 * which needs the presenter to exist already.
 */
#include "main_game/modes/main_game_modes_treasure.h"

#include "features/treasure/treasure_hud.h"
#include "main_game/hud/combat_hud_layer.h"
#include "main_game/main_game_input.h"
#include "main_game/main_game_screen.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/parts/landscape_hud_shell.h"
#include "world/game_world_presenter.h"

void main_game_modes_treasure::setup(main_game_screen* screen)
{
    // With no combat HUD layer nothing is built, and `hud()` stays null.
    if (!screen->combat_hud()) {
        return;
    }
    _hud = new treasure_hud(screen->combat_hud(), &screen->clock());
    _hud->setObjectName("TreasureHud");
    // Asked on each call, so the answer follows a change between portrait and landscape.
    _hud->info_position = [screen] {
        return screen->landscape() ? screen->landscape_hud()->info_position() : combat_hud_layer::PORTRAIT_INFO;
    };
    landscape_hud_shell* landscape = screen->landscape_hud();
    _hud->configure(screen->state(), screen->presenter()->stream, screen->presenter(),
                    landscape ? landscape->minimap() : nullptr);
    connect(_hud, &treasure_hud::result_ready, screen, [screen](const QString& title, QWidget* content) {
        // The signal hands over a bare widget; when no dialog will take it, it must be deleted
        // here or it would leak.
        if (screen->input()->leaving()) {
            delete content;
            return;
        }
        screen->dialog()->open_content(title, content);
    });
}
