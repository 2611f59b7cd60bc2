#include "main_game/main_game_screen.h"

#include "client/state/game_player_state.h"
#include "main_game/chat/main_game_chat.h"
#include "main_game/main_game_input.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/parts/landscape_hud_shell.h"
#include "ui/parts/side_sheet_shell.h"
#include "ui/screens/scaled_widget_host.h"

// The chat of landscape mode: the side sheet over the HUD, on a channel of its own that follows
// the portrait chat channel, keeping the text the player left unsent until it is sent.

namespace {

constexpr const char* SYSTEM_CHANNEL = "system";

}  // namespace

void main_game_screen::_connect_chat_sheet()
{
    connect(_exploration, &landscape_hud_shell::chat_expanded, this, &main_game_screen::_open_chat_sheet);
    connect(_sheet, &side_sheet_shell::channel_selected, this, &main_game_screen::_on_sheet_channel);
    connect(_sheet, &side_sheet_shell::chat_submitted, this, &main_game_screen::_send_from_sheet);
    connect(_sheet, &side_sheet_shell::closed, this, &main_game_screen::close_side_sheet);
}

// The HUD stays blocked while the sheet lies over it.
void main_game_screen::_prepare_sheet()
{
    _input->stop_steering(true);
    _exploration->close_features();
    _exploration->set_blocked(true);
}

void main_game_screen::_open_chat_sheet()
{
    if (!_landscape_active() || !_can_interact()) {
        return;
    }
    _prepare_sheet();
    _sheet_channel = _chat->channel();
    _sheet->open_chat(_sheet_channel, _sheet_unsent);
    _refresh_sheet_chat();
}

void main_game_screen::_on_sheet_channel(const QString& channel)
{
    _sheet_channel = channel;
    if (channel != SYSTEM_CHANNEL) {
        _select_channel(channel);
    }
    _refresh_sheet_chat();
}

void main_game_screen::_refresh_sheet_chat()
{
    if (!_sheet || !_sheet->isVisible() || _sheet->kind() != "chat") {
        return;
    }
    // The same lines as the portrait chat: formatted with the player's chat settings.
    _sheet->update_chat(_chat->chat_lines(_sheet_channel), _sheet_channel);
}

void main_game_screen::_send_from_sheet(const QString& text)
{
    if (!_can_interact() || !_sheet->isVisible() || _sheet->kind() != "chat" || _sheet_channel == SYSTEM_CHANNEL) {
        return;
    }
    if (QWidget* focused = scaled_widget_host::focused_control(this); focused && _sheet->isAncestorOf(focused)) {
        focused->clearFocus();
    }
    if (!_state->append_chat(_sheet_channel, text)) {
        FloatingTips().show_tip(_state->chat_error);
        return;
    }
    _sheet->clear_input();
    _sheet_unsent.clear();
}

void main_game_screen::close_side_sheet()
{
    if (!_sheet || _sheet->isHidden()) {
        return;
    }
    if (_sheet->kind() == "chat") {
        _sheet_unsent = _sheet->input_text();
    }
    _sheet->dismiss();
    _exploration->set_blocked(false);
}
