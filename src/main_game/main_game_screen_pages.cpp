#include "main_game/main_game_screen.h"

#include "client/game_player_state.h"
#include "main_game/main_game_navigation.h"
#include "ui/chat_presentation.h"
#include "ui/chat_text_view.h"

// The portrait page change, and the message panel's logs.

bool main_game_screen::open_page(const QString& page_id)
{
    return _state && _navigation->select_main_page(page_id);
}

void main_game_screen::_select_channel(const QString& channel)
{
    _chat_channel = channel;
    _refresh_chat();
}

void main_game_screen::_refresh_chat()
{
    _element<chat_text_view>("ChatLog")->set_lines(chat_presentation::lines(_state->get_chat_entries(_chat_channel)));
}

void main_game_screen::_refresh_system()
{
    QStringList lines;
    for (const QString& line : _state->get_system_messages()) {
        lines << chat_presentation::escape(line);
    }
    _element<chat_text_view>("SystemLog")->set_lines(lines);
}
