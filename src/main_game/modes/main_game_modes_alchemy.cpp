#include "main_game/modes/main_game_modes.h"

#include "client/world_stream/game_world_stream.h"
#include "features/cultivation/alchemy_page.h"
#include "main_game/main_game_input.h"
#include "main_game/main_game_navigation.h"
#include "main_game/main_game_screen.h"
#include "ui/screens/fullscreen_page_host.h"

// A running brew pulls the player to the alchemy page at once, again as soon as the gate opens
// after a dialog or popup closed it, and follows the player into and out of landscape mode.

namespace {

constexpr const char* ALCHEMY = "alchemy";

}  // namespace

void main_game_modes::_refresh_alchemy()
{
    const QJsonObject& alchemy = _stream().alchemy();
    const bool active = !alchemy.isEmpty();
    const bool landscape = _screen->landscape();
    const bool first = active && !_alchemy_active;
    if (first) {
        _alchemy_open_pending = true;
        _clear_screen(false, false);
    }
    if (active && !_alchemy_open_pending && _alchemy_landscape != landscape) {
        _alchemy_open_pending = true;
    }
    if (!active) {
        _alchemy_open_pending = false;
    } else if (_alchemy_open_pending && (first || _screen->input()->can_interact() || _alchemy_page_open())) {
        if (!_alchemy_page_open()) {
            _screen->navigation()->open_cultivation_page(ALCHEMY);
        }
        if (_alchemy_page_open()) {
            _alchemy_open_pending = false;
            _alchemy_landscape = landscape;
        }
    }
    if (alchemy_page* page = _alchemy_page()) {
        page->update_brewing(alchemy, _stream().server_tick());
    }
    _alchemy_active = active;
}

bool main_game_modes::_alchemy_page_open() const
{
    if (_screen->landscape()) {
        const fullscreen_page_host* host = _screen->navigation()->fullscreen();
        return host && host->page_id() == ALCHEMY;
    }
    return _screen->active_page() == ALCHEMY;
}

// The full-screen host's page while it shows the alchemy page, else the portrait one once made,
// shown or not.
alchemy_page* main_game_modes::_alchemy_page() const
{
    const fullscreen_page_host* host = _screen->navigation()->fullscreen();
    if (host && host->page_id() == ALCHEMY) {
        return qobject_cast<alchemy_page*>(host->page());
    }
    return qobject_cast<alchemy_page*>(_screen->menu_page(ALCHEMY));
}

void main_game_modes::_wire_alchemy_page(GameMenuPage* page)
{
    auto* alchemy = qobject_cast<alchemy_page*>(page);
    if (!alchemy) {
        return;
    }
    GameWorldStream* stream = &_stream();
    QPointer<alchemy_page> guarded(alchemy);
    connect(alchemy, &alchemy_page::alchemy_command_requested, stream, [stream, guarded](const QJsonObject& command) {
        if (!stream->social_command(command) && guarded) {
            guarded->command_dropped();
        }
    });
    connect(alchemy, &alchemy_page::alchemy_abort_requested, this, &main_game_modes::_confirm_alchemy_abort);
}

void main_game_modes::_confirm_alchemy_abort() const
{
    if (!_screen->input()->can_interact()) {
        return;
    }
    _confirm(ALCHEMY_ABORT_TITLE, ALCHEMY_ABORT_TEXT, CONFIRM_ABORT, "alchemy_abort");
}
