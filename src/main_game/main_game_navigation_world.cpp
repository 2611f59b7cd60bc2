/*
 * Turns NPC actions, shop and sect requests and map events into calls on the page navigation, the
 * feature router and the world stream. An NPC's dialog reports an action id, route_npc_action
 * looks up its route, and the matching opener runs. The world map is a single panel over the
 * battle frame, held in _atlas, which is null while the map is closed. Its buttons come back here
 * as signals, and status messages and world frames arrive through on_map_status and
 * close_map_on_map_change.
 */
#include "main_game/main_game_navigation.h"

#include "client/world_stream/game_world_stream.h"
#include "features/market/market_page.h"
#include "main_game/hud/combat_hud_layer.h"
#include "main_game/main_game_feature_router.h"
#include "main_game/main_game_input.h"
#include "main_game/main_game_layout.h"
#include "main_game/main_game_navigation_rules.h"
#include "main_game/main_game_screen.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/dialogs/game_overlay_stack.h"
#include "ui/pages/game_menu_page.h"
#include "ui/parts/landscape_hud_shell.h"
#include "ui/parts/tutorial_guide_hook.h"
#include "ui/screens/fullscreen_page_host.h"
#include "world/atlas/map_atlas_panel.h"
#include "world/game_world_presenter.h"
#include "world/town/town_hotspots.h"

#include <QLabel>
#include <QPushButton>

// The town NPCs' dialog and actions, the sect and shop openers, the world map and the map status.

void main_game_navigation::open_sect_page(const QString& tab, bool garden)
{
    open_cultivation_page("sect");
    // The opening may have been refused, so the page is looked up again and null ends the request.
    // A sect page already on show is found as well and just changes its tab.
    GameMenuPage* page = _shown_page("sect");
    if (!page) {
        return;
    }
    page->select_tab_named(tab);
    if (garden) {
        page->collect_garden();
    }
}

void main_game_navigation::open_gongfa_page()
{
    open_cultivation_page("gongfa");
    if (GameMenuPage* page = _shown_page("gongfa")) {
        // Must follow the opening, because open_cultivation_page clears this flag on a portrait
        // page.
        page->set_at_library(true);
    }
}

void main_game_navigation::open_town_shop()
{
    if (_screen->_input->landscape()) {
        route_feature("shop");
        return;
    }
    show_page_tab(market_page::PAGE_ID, market_page::SHOP_TAB);
}

// page_id must name a menu page: select_main_page also succeeds for the world, which has no entry
// in _menu_pages.
void main_game_navigation::show_page_tab(const QString& page_id, const QString& tab)
{
    if (select_main_page(page_id)) {
        _screen->_menu_pages.value(page_id)->select_tab_named(tab);
    }
}

void main_game_navigation::route_feature(const QString& feature)
{
    _screen->_router->open(feature);
}

void main_game_navigation::show_npc(const TownNpc& npc)
{
    if (!_screen->_input->can_interact() || _screen->_active_page != main_game_pages::WORLD) {
        return;
    }
    _screen->_input->stop_steering(true);
    // The dialog body keeps the callback and could outlive this object; the QPointer turns a late
    // action into no action.
    QPointer<main_game_navigation> self(this);
    QWidget* body = town_hotspots::build_dialog(npc, [self](const QString& action_id) {
        if (self) {
            self->route_npc_action(action_id);
        }
    });
    _screen->_dialog->open_content(npc.name(), body);
}

void main_game_navigation::route_npc_action(const QString& action_id)
{
    using Kind = main_game_navigation_rules::NpcRoute::Kind;
    // Closed before routing because the openers ask the interaction gate, which an open dialog can
    // hold, and because some routes show something new in its place.
    _screen->_dialog->close_notice();
    const auto route = main_game_navigation_rules::npc_route(action_id);
    switch (route.kind) {
        case Kind::cultivation:
            open_cultivation_page(route.target);
            break;
        case Kind::feature:
            route_feature(route.target);
            break;
        case Kind::shop:
            open_town_shop();
            break;
        case Kind::map:
            show_map();
            break;
        case Kind::sect:
            open_sect_page(route.target, route.garden);
            break;
        case Kind::library:
            open_gongfa_page();
            break;
        // An action without a route has closed the dialog and does nothing more.
        case Kind::nothing:
            break;
    }
}

bool main_game_navigation::map_blocks_input() const
{
    // A closed map, or a panel that gives no value, does not block input.
    return _atlas && _atlas->dialog_input_blocked().value_or(false);
}

void main_game_navigation::show_map()
{
    main_game_input* input = _screen->_input;
    if (!input->can_interact()) {
        return;
    }
    // The map button works as a toggle: with the map open, a second press closes it.
    if (_atlas) {
        close_map();
        return;
    }
    GameWorldStream* stream = _screen->_presenter->stream;
    if (!stream || !stream->connected()) {
        FloatingTips().show_tip(MAP_NOT_CONNECTED);
        return;
    }
    if (_screen->_guide) {
        _screen->_guide->explain("map");
    }
    input->stop_steering(true);
    QWidget* frame = _screen->_elements.battle_frame;
    _atlas = new map_atlas_panel(frame);
    _atlas->setObjectName("MapAtlas");
    // The id in this map data is what close_map_on_map_change later compares with incoming frames.
    _atlas->map_data = stream->map_data();
    _atlas->available_maps = stream->maps();
    if (input->landscape()) {
        _atlas->set_safe_insets(_screen->_exploration->safe_insets());
    }
    connect(_atlas, &map_atlas_panel::tip_requested, this, [](const QString& tip) { FloatingTips().show_tip(tip); });
    connect(_atlas, &map_atlas_panel::transfer_requested, this, &main_game_navigation::transfer);
    connect(_atlas, &map_atlas_panel::close_requested, this, &main_game_navigation::close_map);
    connect(_atlas, &map_atlas_panel::activities_requested, this, [this] {
        // The map goes first so that it does not stay over the page opened next; landscape uses
        // the router and portrait the page host.
        close_map();
        if (_screen->_input->landscape()) {
            route_feature("activities");
        } else {
            select_main_page("activities");
        }
    });
    GameOverlayStack::of(frame).add(_atlas, main_game_screen::BATTLE_FRAME_TOP_LAYER);
    _atlas->show();
}

void main_game_navigation::close_map()
{
    if (!_atlas) {
        return;
    }
    map_atlas_panel* atlas = _atlas;
    // Cleared before the teardown calls, so a close_map reached from inside them returns at once
    // and map_blocks_input already answers false.
    _atlas = nullptr;
    atlas->dialog_dismissed();
    atlas->hide();
    GameOverlayStack::of(_screen->_elements.battle_frame).remove(atlas);
    // The panel may be closing from one of its own buttons.
    atlas->deleteLater();
}

void main_game_navigation::transfer(const QString& map_id)
{
    // The map and any dialog are closed before the request is sent, whatever the outcome of the
    // transfer.
    close_map();
    _screen->_dialog->close_notice();
    _screen->_presenter->stream->transfer(map_id);
}

void main_game_navigation::on_map_status(const QString& message)
{
    auto* map_name = _screen->_elements.map_name;
    map_name->setText(message);
    map_name->setToolTip(message);
    // Fitted after the text is set, since it works on the label's new content; the tooltip holds
    // the whole message.
    main_game_layout::fit_map_name(map_name);
    // The combat HUD and the exploration shell may each be absent, and each is updated on its own.
    if (_screen->_combat_hud) {
        _screen->_combat_hud->refresh_death_panel(*_screen->_presenter->stream);
    }
    if (_screen->_exploration) {
        _screen->_exploration->set_map_label(message);
    }
}

// The map shown in the dialog is gone once a frame brings another one.
void main_game_navigation::close_map_on_map_change(const WorldFrame& frame)
{
    // A frame without a map, or with the same map id, leaves the dialog open; with "a" on show, a
    // frame that brings "b" closes it.
    if (_atlas && frame.map && frame.map->value("id") != _atlas->map_data.value("id")) {
        close_map();
    }
}
