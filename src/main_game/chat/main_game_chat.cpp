/*
 * Drives the portrait chat as a loop: a channel button sets the current channel, that channel
 * decides which lines are taken from the player state and put in the log, and a sent line goes
 * back to the state under the same channel. The composer pointers are filled in start(), so it has
 * to run before the history is refreshed or a line is sent. The landscape sheet draws on this code
 * too: its lines come from chat_lines, and its send button follows the same rule as the portrait
 * one.
 */
#include "main_game/chat/main_game_chat.h"

#include "client/state/game_player_state.h"
#include "client/state/game_settings.h"
#include "core/frame_clock.h"
#include "main_game/main_game_layout.h"
#include "main_game/main_game_screen.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/parts/landscape_hud_shell.h"
#include "ui/parts/side_sheet_shell.h"
#include "ui/text/chat_presentation.h"
#include "ui/text/chat_text_view.h"
#include "ui/text/code_point_limit.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

main_game_chat::main_game_chat(main_game_screen* screen, FrameClock& clock, GameSettings* settings)
    : QObject(screen), _screen(screen), _clock(clock), _settings(settings)
{
}

void main_game_chat::start()
{
    // A button that is still null is skipped. The sect button connects its own click when it is
    // built, so it has to be built after this loop; built earlier, it would be connected twice and
    // each click would select the channel twice.
    for (const auto& [button, channel] : _channel_buttons()) {
        if (button) {
            const QString id = channel;
            connect(button, &QPushButton::clicked, this, [this, id] { select_channel(id); });
        }
    }
    _input = _screen->_elements.chat_input;
    _send = _screen->_elements.send_chat_button;
    // The disabled look is appended, so the style the button already has stays in force.
    _send->setStyleSheet(_send->styleSheet() + main_game_layout::DISABLED_LOOK);
    code_point_limit::apply(_input, GamePlayerState::MAX_CHAT_CHARACTERS);
    // Two triggers share one slot: an edit updates the send button at once, and the frame signal
    // connected below lets the seconds run down while nobody types.
    connect(_input, &QLineEdit::textChanged, this, &main_game_chat::update_chat_cooldown);
    connect(_input, &QLineEdit::returnPressed, this, &main_game_chat::send_chat);
    connect(_send, &QPushButton::clicked, this, &main_game_chat::send_chat);
    if (_settings) {
        connect(_settings, &GameSettings::changed, this, &main_game_chat::refresh_chat_preferences);
    }
    connect(&_clock, &FrameClock::frame, this, &main_game_chat::update_chat_cooldown);
    for (chat_text_view* log : {_screen->_elements.chat_log, _screen->_elements.system_log}) {
        // Allows a break inside a word, so a long run without spaces can't stretch past the width
        // of the log.
        log->setWordWrapMode(QTextOption::WrapAnywhere);
    }
    update_chat_cooldown();
}

// The sect button takes the look and the group of the party channel's button and sits right
// after it.
void main_game_chat::build_sect_channel_button()
{
    auto* guild = _screen->_elements.guild_channel_button;
    auto* sect = _sect = new QPushButton(QStringLiteral("宗门"), guild->parentWidget());
    sect->setObjectName("SectChannelButton");
    sect->setCheckable(true);
    sect->setMinimumSize(guild->minimumSize());
    // Horizontally it shares the row like the party button, while vertically it keeps a push
    // button's own policy.
    sect->setSizePolicy(guild->sizePolicy().horizontalPolicy(), sect->sizePolicy().verticalPolicy());
    sect->setStyleSheet(guild->styleSheet());
    sect->setFont(guild->font());
    sect->setFocusPolicy(guild->focusPolicy());
    if (guild->group()) {
        guild->group()->addButton(sect);
    }
    QLayout* holder = guild->parentWidget()->layout();
    // The party button sits in a row nested in the parent's layout, so the direct child layouts
    // are searched for the one that holds it. Items that are widgets or spacers give a null layout
    // and are passed over. If no row matches, the new button exists but no layout places it.
    for (int index = 0; index < holder->count(); ++index) {
        auto* row = qobject_cast<QBoxLayout*>(holder->itemAt(index)->layout());
        if (row && row->indexOf(guild) >= 0) {
            row->insertWidget(row->indexOf(guild) + 1, sect, 1);
            break;
        }
    }
    connect(sect, &QPushButton::clicked, this, [this] { select_channel("sect"); });
}

void main_game_chat::select_channel(const QString& channel)
{
    // A click has already toggled the checkable button by the time this runs. On refusal the
    // lights are therefore set again from the unchanged _channel, or the wrong button would stay
    // pressed.
    if (!_screen->_can_interact() || !GamePlayerState::CHAT_CHANNELS.contains(channel)) {
        _light_channel_buttons();
        return;
    }
    _channel = channel;
    _screen->_state->chat_share_channel = channel;
    _light_channel_buttons();
    // A player without a sect still gets the channel selected; the tip only explains why.
    if (channel == "sect" && !_screen->_state->in_sect()) {
        FloatingTips().show_tip(NO_SECT);
    }
    refresh_chat();
}

// The pressed look follows the chosen channel without raising the buttons' press events.
void main_game_chat::_light_channel_buttons()
{
    for (const auto& [button, channel] : _channel_buttons()) {
        if (button) {
            const QSignalBlocker quiet(button);
            button->setChecked(_channel == channel);
        }
    }
}

// The sect entry is null until its button is built, so callers test each pointer before use.
std::array<std::pair<QPushButton*, const char*>, 4> main_game_chat::_channel_buttons() const
{
    const main_game_elements& made = _screen->_elements;
    return {{{made.world_channel_button, "world"},
             {made.all_channel_button, "all"},
             {made.guild_channel_button, "party"},
             {_sect, "sect"}}};
}

// A change of another channel leaves the portrait history alone unless it shows them all; the
// HUD's chat strip follows the portrait channel in both modes.
void main_game_chat::refresh_chat(const QString& changed)
{
    // System lines have their own path through refresh_system, which also updates the sheet when
    // it shows them.
    if (changed == SYSTEM_CHANNEL) {
        return;
    }
    // The sheet comes before the filter below because its channel can differ from the portrait
    // one. With the portrait on "party", a change of "world" refreshes the sheet and then returns,
    // while a change of "party" or an empty argument goes on to rebuild the log.
    _screen->_refresh_sheet_chat();
    if (_channel != "all" && !changed.isEmpty() && changed != _channel) {
        return;
    }
    const QStringList lines = chat_lines(_channel);
    auto* log = _screen->_elements.chat_log;
    chat_presentation::apply_to(*log, _settings ? _settings->values() : QJsonObject());
    // The placeholder is for this log only. The HUD strip below is handed the bare list, which may
    // be empty.
    log->set_lines(lines.isEmpty() ? QStringList{chat_presentation::escape(NO_CHAT)} : lines);
    _input->setPlaceholderText(chat_presentation::input_hint(_channel));
    if (_screen->_exploration) {
        _screen->_exploration->update_chat(lines, _channel);
    }
}

void main_game_chat::refresh_system()
{
    auto* log = _screen->_elements.system_log;
    chat_presentation::apply_to(*log, _settings ? _settings->values() : QJsonObject());
    const bool empty = _screen->_state->get_system_messages().isEmpty();
    log->set_lines(empty ? QStringList{chat_presentation::escape(NO_SYSTEM)} : chat_lines(SYSTEM_CHANNEL));
    // refresh_chat leaves at once for the system channel, so a sheet open on it has to be
    // refreshed from here.
    if (_screen->_sheet_channel == SYSTEM_CHANNEL) {
        _screen->_refresh_sheet_chat();
    }
}

void main_game_chat::refresh_chat_preferences()
{
    refresh_chat();
    refresh_system();
}

QStringList main_game_chat::chat_lines(const QString& channel) const
{
    return chat_presentation::lines(_screen->_state->get_chat_entries(channel),
                                    _settings ? _settings->values() : QJsonObject());
}

// A refused line stays in the composer, so the player can send it once the reason is gone.
void main_game_chat::send_chat()
{
    // The return key leads here even while the send button is disabled, so the result of
    // append_chat, not the look of the button, decides whether the line was taken.
    if (!_screen->_can_interact() || !_screen->_elements.chat_page->isVisible()) {
        return;
    }
    _input->clearFocus();
    GamePlayerState& state = *_screen->_state;
    if (!state.append_chat(_channel, _input->text())) {
        FloatingTips().show_tip(state.chat_error);
        return;
    }
    _input->clear();
    update_chat_cooldown();
    _input->clearFocus();
}

void main_game_chat::update_chat_cooldown()
{
    // The frame signal can call this at any time, so both the state and the button are checked
    // before use.
    if (!_screen->_state || !_send) {
        return;
    }
    const GamePlayerState& state = *_screen->_state;
    _apply_send_rule(_send, state.chat_cooldown_seconds(_channel), _input->text());
    side_sheet_shell* sheet = _screen->_sheet;
    if (sheet && sheet->isVisible() && sheet->kind() == "chat") {
        if (QPushButton* sheet_send = sheet->send_button()) {
            // The sheet is judged by its own channel and its own text, so one button can be
            // counting down while the other is ready.
            _apply_send_rule(sheet_send, state.chat_cooldown_seconds(_screen->_sheet_channel), sheet->input_text());
        }
    }
}

// The caption depends on the wait alone, the enabling on the wait and the text. With 3 seconds
// left and "hi" typed, the button reads "3s" and is disabled; at 0 seconds it reads SEND and is
// enabled; at 0 seconds with only spaces typed it reads SEND but stays disabled.
void main_game_chat::_apply_send_rule(QPushButton* button, int seconds, const QString& text)
{
    const QString caption = seconds > 0 ? QStringLiteral("%1s").arg(seconds) : QString(SEND);
    if (button->text() != caption) {
        button->setText(caption);
    }
    button->setEnabled(seconds <= 0 && !text.trimmed().isEmpty());
}
