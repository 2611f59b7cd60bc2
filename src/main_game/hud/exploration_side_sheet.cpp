/*
 * Adapts the exploration sheet to the side sheet interface. Calls from the screen go down to the
 * child sheet, and the sheet's signals come back up as the shell's own. Opening a chat or a page
 * also shows and raises this cover, while dismissing empties the sheet and hides the cover.
 */
#include "main_game/hud/exploration_side_sheet.h"

#include "core/frame_clock.h"
#include "hud/exploration/exploration_sheet.h"
#include "main_game/main_game_screen.h"
#include "ui/kit/game_resize_hook.h"

#include <QLineEdit>

exploration_side_sheet::exploration_side_sheet(FrameClock& clock, QWidget* parent) : side_sheet_shell(parent)
{
    if (parent != nullptr) GameResizeHook::fill(this, 0);
    _sheet = new exploration_sheet(clock, this);
    // The sheet gets a callback instead of a flag, so it reads the shell's answer at the moment it
    // asks. Capturing `this` fits the ownership: the sheet is a child of this widget.
    _sheet->input_blocked = [this] { return input_blocked(); };
    // Signal to signal connections: a listener on the shell needs no knowledge of the sheet
    // inside.
    connect(_sheet, &exploration_sheet::closed, this, &side_sheet_shell::closed);
    connect(_sheet, &exploration_sheet::chat_submitted, this, &side_sheet_shell::chat_submitted);
    connect(_sheet, &exploration_sheet::channel_selected, this, &side_sheet_shell::channel_selected);
    connect(_sheet, &exploration_sheet::chat_link_clicked, this, &side_sheet_shell::chat_link_clicked);
}

std::function<side_sheet_shell*(QWidget* parent)> exploration_side_sheet::factory()
{
    return [](QWidget* parent) -> side_sheet_shell* {
        // The search starts at the parent itself, so the screen may be the direct parent or any
        // ancestor. Running out of parents leaves null, which the cast passes on and the clock
        // choice below turns into the global clock.
        QWidget* holder = parent;
        while (holder != nullptr && qobject_cast<main_game_screen*>(holder) == nullptr) holder = holder->parentWidget();
        auto* screen = qobject_cast<main_game_screen*>(holder);
        return new exploration_side_sheet(screen ? screen->clock() : FrameClock::instance(), parent);
    };
}

void exploration_side_sheet::open_chat(const QString& channel, const QString& unsent_text)
{
    // The cover comes up and to the front before the sheet opens its content, since a child of a
    // hidden widget stays invisible. Without raise() a sibling could still lie over it.
    show();
    raise();
    _sheet->open_chat(channel, unsent_text);
}

void exploration_side_sheet::update_chat(const QStringList& lines, const QString& channel)
{
    _sheet->update_chat(lines, channel);
}

void exploration_side_sheet::open_page(const QString& title, GameMenuPage* page)
{
    show();
    raise();
    _sheet->open_page(title, page);
}

void exploration_side_sheet::dismiss()
{
    // Hiding the cover as well matters because it fills its parent and would otherwise stay there
    // over the screen.
    _sheet->dismiss();
    hide();
}

QString exploration_side_sheet::kind() const
{
    return _sheet->kind();
}

QString exploration_side_sheet::input_text() const
{
    // The sheet may have no input field; that reads as an empty text, the same as a field with
    // nothing typed.
    return _sheet->input() ? _sheet->input()->text() : QString();
}

void exploration_side_sheet::clear_input()
{
    // Without an input field there is nothing to clear, and the call is harmless.
    if (_sheet->input()) {
        _sheet->input()->clear();
    }
}

QPushButton* exploration_side_sheet::send_button() const
{
    return _sheet->send_button();
}

QWidget* exploration_side_sheet::panel() const
{
    return _sheet->panel();
}

QAbstractButton* exploration_side_sheet::close_button() const
{
    return _sheet->close_button();
}
