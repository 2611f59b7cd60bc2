#include "main_game/main_game_scene.h"

#include "client/game_client_session.h"
#include "main_game/main_game_input.h"
#include "main_game/main_game_screen.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/screens/screen_switch.h"

#include <QPointer>

main_game_scene::main_game_scene(main_game_screen* screen) : QObject(screen), _screen(screen) {}

// The framework builds the next screen at once and frees this one at the end of the frame, so
// the caller may still run; it must not touch the screen when the switch took it away.
bool main_game_scene::change_scene(const QString& path)
{
    main_game_input* input = _screen->input();
    if (input->leaving()) {
        return false;
    }
    input->set_leaving(true);
    const QPointer<main_game_screen> screen(_screen);
    if (screen_switch::to(path)) {
        return true;
    }
    if (screen) {
        input->set_leaving(false);
    }
    FloatingTips().show_tip(SWITCH_FAILED);
    return false;
}

void main_game_scene::return_to_server()
{
    change_scene(GameClientSession::SERVER_SELECTION_SCENE);
}

void main_game_scene::return_to_login()
{
    GameClientSession* session = _screen->session();
    if (change_scene(GameClientSession::LOGIN_SCENE) && session) {
        session->logout();
    }
}

void main_game_scene::recover_entry()
{
    GameClientSession* session = _screen->session();
    change_scene(session && session->has_account() ? GameClientSession::SERVER_SELECTION_SCENE
                                                   : GameClientSession::LOGIN_SCENE);
}
