#include "main_game/main_game_input.h"

#include "main_game/main_game_dialogs.h"
#include "main_game/main_game_focus.h"
#include "main_game/main_game_input_rules.h"
#include "main_game/main_game_navigation.h"
#include "main_game/main_game_scene_view.h"
#include "main_game/main_game_screen.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/parts/landscape_hud_shell.h"
#include "ui/parts/side_sheet_shell.h"
#include "ui/parts/tutorial_guide_hook.h"
#include "ui/screens/game_main_window.h"
#include "world/game_world_presenter.h"

#include <QLabel>
#include <QLayout>

// Landscape mode swaps the portrait layout for the exploration HUD and back, and the cancel
// action unwinds whatever is open on top, one thing at a time.

bool main_game_input::cancel()
{
    using Cancel = main_game_input_rules::Cancel;
    if (_screen->_dialog->shown()) {
        return false;
    }
    main_game_navigation* navigation = _screen->_navigation;
    main_game_input_rules::CancelState state;
    state.map_open = navigation->atlas() != nullptr;
    state.fullscreen_open = navigation->fullscreen() != nullptr;
    state.sheet_visible = _screen->_sheet && _screen->_sheet->isVisible();
    state.landscape = landscape();
    state.drawer_open = _screen->_exploration && _screen->_exploration->feature_drawer_open();
    switch (main_game_input_rules::cancel_step(state)) {
        case Cancel::close_map:
            navigation->close_map();
            break;
        case Cancel::dismiss_fullscreen:
            navigation->dismiss_fullscreen();
            break;
        case Cancel::close_sheet:
            _screen->close_side_sheet();
            break;
        case Cancel::close_drawer:
            _screen->_exploration->close_feature_drawer();
            break;
        case Cancel::leave_landscape:
            leave_fullscreen();
            break;
        case Cancel::open_settings:
            emit settings_requested();
            break;
    }
    return true;
}

void main_game_input::_hide_portrait()
{
    _portrait_visibility.clear();
    QWidget* aspect = _screen->_elements.battle_aspect;
    for (QObject* child : _screen->_elements.layout->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget != aspect && !widget->isWindow()) {
            _portrait_visibility.insert(widget, !widget->isHidden());
            widget->hide();
        }
    }
    _screen->_elements.overlay->hide();
}

void main_game_input::_restore_portrait()
{
    for (auto it = _portrait_visibility.cbegin(); it != _portrait_visibility.cend(); ++it) {
        it.key()->setVisible(it.value());
    }
    _portrait_visibility.clear();
}

void main_game_input::enter_fullscreen()
{
    // The window mode needs the game's main window, which hands itself to the screen; without
    // one the portrait layout stays.
    GameMainWindow* window = _window.data();
    if (!_screen->_state || !window || !can_interact() || landscape()) {
        return;
    }
    main_game_scene_view* view = _screen->_dialogs->view();
    view->clear_press();
    _hide_portrait();
    landscape_hud_shell* hud = _screen->_exploration;
    hud->show();
    hud->raise();
    hud->set_map_label(_screen->_elements.map_name->text());
    _screen->_refresh_chat();
    QWidget* aspect = _screen->_elements.battle_aspect;
    aspect->setMinimumHeight(0);
    aspect->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    _display.enter(window);
    // The HUD shows the world as it stands now, not from the next world frame on: the combat
    // pieces move into it and its character, map and minimap readouts fill at once.
    _screen->_refresh_landscape_hud(true);
    _screen->_refresh_combat_ui();
    _screen->_presenter->set_expanded_view(true);
    if (_screen->_guide) {
        _screen->_guide->explain("landscape");
    }
    view->update_safe_area();
}

void main_game_input::leave_fullscreen()
{
    main_game_navigation* navigation = _screen->_navigation;
    navigation->close_map();
    navigation->close_fullscreen();
    if (!landscape()) {
        return;
    }
    landscape_hud_shell* hud = _screen->_exploration;
    main_game_scene_view* view = _screen->_dialogs->view();
    stop_steering(true);
    _screen->close_side_sheet();
    hud->close_feature_drawer();
    view->clear_press();
    hud->hide();
    _screen->_elements.overlay->show();
    _display.restore();
    // The combat pieces go back to their portrait places at once.
    _screen->_refresh_combat_ui();
    _screen->_presenter->set_expanded_view(false);
    _restore_portrait();
    _screen->_elements.battle_aspect->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    view->update_safe_area();
    _screen->_dialogs->focus()->wire();
}
