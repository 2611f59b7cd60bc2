#include "main_game/main_game_screen.h"

#include "ui/game_notice_dialog.h"

// Stand-in for the play screen's interaction gate until the input handling lands: nothing
// starts while the modal dialog is open.
bool main_game_screen::_can_interact() const
{
    return !_dialog->shown();
}
