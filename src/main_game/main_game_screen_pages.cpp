/*
 * Forwards the portrait page change to the navigation and the message panel's logs to the chat
 * part. A page change returns false while the screen has no player state.
 */
#include "main_game/main_game_screen.h"

#include "client/state/game_player_state.h"
#include "main_game/chat/main_game_chat.h"
#include "main_game/main_game_navigation.h"

// The portrait page change, and the message panel's logs.

bool main_game_screen::open_page(const QString& page_id)
{
    return _state && _navigation->select_main_page(page_id);
}

void main_game_screen::_select_channel(const QString& channel)
{
    _chat->select_channel(channel);
}

void main_game_screen::_refresh_chat(const QString& channel)
{
    _chat->refresh_chat(channel);
}

void main_game_screen::_refresh_system()
{
    _chat->refresh_system();
}
