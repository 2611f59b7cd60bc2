/*
 * Moves the player between pages by two paths that share one setup. In portrait, select_main_page
 * swaps cached pages in the page host and records the result in the screen's _active_page. In
 * landscape, _open_fullscreen builds a new page for each opening and lays its host over the battle
 * frame, leaving _active_page as it was. open_cultivation_page checks the unlock rules, works out
 * the back page and picks the path; _attach gives the pages of both their catalog, player state,
 * stream and handlers.
 */
#include "main_game/main_game_navigation.h"

#include "client/state/game_player_state.h"
#include "client/world_stream/game_world_stream.h"
#include "data/game_menu_catalog.h"
#include "main_game/main_game_dialogs.h"
#include "main_game/main_game_focus.h"
#include "main_game/main_game_input.h"
#include "main_game/main_game_navigation_rules.h"
#include "main_game/main_game_pages.h"
#include "main_game/main_game_screen.h"
#include "platform/platform_info.h"
#include "ui/dialogs/game_dialog_content_protocol.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/dialogs/game_overlay_stack.h"
#include "ui/pages/game_menu_page.h"
#include "ui/parts/landscape_hud_shell.h"
#include "ui/parts/side_sheet_shell.h"
#include "ui/parts/tutorial_guide_hook.h"
#include "ui/screens/fullscreen_page_host.h"
#include "world/game_world_presenter.h"

#include <QLayout>
#include <QPushButton>

// The portrait pages, the cultivation route and the full-screen host.

namespace {

QString return_page_of(const GameMenuPage* page)
{
    return page ? page->return_page() : QString();
}

}  // namespace

// The screen is the QObject parent and so deletes this object; connections wait for start(), when
// the screen's widgets must exist.
main_game_navigation::main_game_navigation(main_game_screen* screen) : QObject(screen), _screen(screen) {}

// Call once, after the screen has its elements, exploration shell and presenter; a second call
// would connect the handlers twice.
void main_game_navigation::start()
{
    for (std::size_t index = 0; index < std::size(main_game_pages::TABS); ++index) {
        const QString id = main_game_pages::TABS[index].page;
        connect(_screen->_elements.tabs[index], &QPushButton::clicked, this, [this, id] { select_main_page(id); });
    }
    connect(_screen->_elements.map_button, &QPushButton::clicked, this, &main_game_navigation::show_map);
    connect(_screen->_exploration, &landscape_hud_shell::map_requested, this, &main_game_navigation::show_map);
    connect(_screen->_presenter, &GameWorldPresenter::npc_selected, this, &main_game_navigation::show_npc);
    sync_navigation();
}

void main_game_navigation::sync_navigation()
{
    const QString owner = main_game_navigation_rules::navigation_owner(_screen->_active_page);
    for (std::size_t index = 0; index < std::size(main_game_pages::TABS); ++index) {
        // setChecked() emits toggled but not clicked, so lighting a tab does not lead back into
        // select_main_page. An active "warehouse" has the owner "inventory", so the tab of that
        // page is lit.
        _screen->_elements.tabs[index]->setChecked(owner == main_game_pages::TABS[index].page);
    }
}

bool main_game_navigation::select_main_page(const QString& page_id)
{
    const bool world = page_id == main_game_pages::WORLD;
    if (!_screen->_input->can_interact() || (!world && !main_game_pages::is_page(page_id)) ||
        page_id == _screen->_active_page) {
        // A clicked tab has already changed its own check state, so a refused click must be undone
        // by lighting the active page's tab again.
        sync_navigation();
        // Asking for the page already shown counts as success even while the gate is closed.
        return page_id == _screen->_active_page;
    }
    close_map();
    // The world view has no menu page, so the lookup gives null when leaving it and there is
    // nothing to deactivate.
    if (GameMenuPage* shown = _screen->_menu_pages.value(_screen->_active_page)) {
        shown->deactivate();
        shown->hide();
    }
    GameMenuPage* page = world ? nullptr : _cached_page(page_id);
    // If the factory makes no page, the player lands in the world view and the return value below
    // is false.
    _screen->_active_page = page ? page_id : QString(main_game_pages::WORLD);
    _show_page_area(!page);
    if (page) {
        page->show();
        page->activate();
    }
    sync_navigation();
    _focus_lit_tab();
    if (_screen->_guide) {
        _screen->_guide->explain(_screen->_active_page);
    }
    return _screen->_active_page == page_id;
}

// The page shown takes the focus ring as it now is; on the desktop its lit tab takes the focus.
void main_game_navigation::_focus_lit_tab()
{
    main_game_focus* focus = _screen->_dialogs->focus();
    // The ring is wired again on mobile too; only the focus move below is left out there.
    focus->wire();
    if (PlatformInfo::is_mobile()) {
        return;
    }
    const QString owner = main_game_navigation_rules::navigation_owner(_screen->_active_page);
    for (std::size_t index = 0; index < std::size(main_game_pages::TABS); ++index) {
        if (owner == main_game_pages::TABS[index].page) {
            _screen->_elements.tabs[index]->setFocus(Qt::OtherFocusReason);
        }
    }
}

// The world view is hidden, and so never drawn, while a page covers it; it keeps following
// the world underneath.
void main_game_navigation::_show_page_area(bool world)
{
    // The battle view and panels get the opposite value to the page host, so the two sides do not
    // show together.
    _screen->_elements.battle_aspect->setVisible(world);
    _screen->_elements.game_panels->setVisible(world);
    _screen->_elements.page_host->setVisible(!world);
}

// A portrait page is made once per screen and kept, with its own live copy of the catalog.
GameMenuPage* main_game_navigation::_cached_page(const QString& page_id)
{
    if (GameMenuPage* made = _screen->_menu_pages.value(page_id)) {
        return made;
    }
    GameMenuPage* page = _screen->_parts.pages.create(page_id);
    if (!page) {
        return nullptr;
    }
    // Adding the page to the host's layout also makes the host its parent, and so its owner.
    _screen->_elements.page_host->layout()->addWidget(page);
    _attach(page);
    connect(page, &GameMenuPage::navigation_requested, this, &main_game_navigation::navigate_page);
    // A page that shows or hides controls of its own asks for the focus ring to follow.
    main_game_focus* focus = _screen->_dialogs->focus();
    // The focus object is the connection's context as well, so the lambda cannot run once that
    // object is destroyed.
    connect(page, &GameMenuPage::navigation_changed, focus, [focus] { focus->wire(); });
    // Stored only on success: a failed creation returned above without an entry, so the next
    // request asks the factory again.
    _screen->_menu_pages.insert(page_id, page);
    return page;
}

// Needs the screen's state and presenter to be set. The signal comes last, so its listeners get a
// page that already has its data and handlers.
void main_game_navigation::_attach(GameMenuPage* page)
{
    const auto& state = _screen->_state;
    page->set_catalog(GameMenuCatalog::shared().live_copy(state->inventory, state->equipment));
    page->configure(state);
    page->attach_world(_screen->_presenter->stream);
    _connect_requests(page);
    emit page_attached(page);
}

void main_game_navigation::_connect_requests(GameMenuPage* page)
{
    connect(page, &GameMenuPage::notice_requested, this, [this](const QString& title, const QString& body) {
        // A notice asked for while the gate is closed is dropped, not queued.
        if (_screen->_input->can_interact()) {
            _screen->_dialog->open_notice(title, body);
        }
    });
    // Toasts pass the gate: a page tells the outcome of an action asked from a card while the
    // card still holds the modal dialog, and a toast takes no input.
    connect(page, &GameMenuPage::tip_requested, this, [](const QString& tip) { FloatingTips().show_tip(tip); });
    connect(page, &GameMenuPage::content_requested, this, &main_game_navigation::_offer_content);
}

// Content offered while the gate is closed is freed at once: nobody else would own it.
void main_game_navigation::_offer_content(const QString& title, QWidget* content, const QString& close_text)
{
    if (!content) {
        return;
    }
    if (!_screen->_input->can_interact()) {
        delete content;
        return;
    }
    auto* protocol = dynamic_cast<GameDialogContentProtocol*>(content);
    // A menu page offered as dialog content gets the world stream here, but not the rest of
    // _attach.
    if (auto* page = qobject_cast<GameMenuPage*>(content)) {
        page->attach_world(_screen->_presenter->stream);
    }
    // True only for content that implements the protocol and names a preferred width; other
    // content passes false.
    const bool stable = protocol && protocol->dialog_preferred_width().has_value();
    _screen->_dialog->open_content(title, content, close_text, stable);
}

void main_game_navigation::navigate_page(const QString& page_id)
{
    if (main_game_pages::is_cultivation_page(page_id)) {
        open_cultivation_page(page_id);
    } else {
        select_main_page(page_id);
    }
}

// The full-screen host is asked first because opening it does not change _active_page.
QString main_game_navigation::_current_page() const
{
    return _fullscreen ? _fullscreen->page_id() : _screen->_active_page;
}

// The page of that id the player sees: the full-screen one when the host shows it, else the
// portrait one when it is active.
GameMenuPage* main_game_navigation::_shown_page(const QString& page_id) const
{
    if (_fullscreen && _fullscreen->page_id() == page_id) {
        return _fullscreen_page;
    }
    return _screen->_active_page == page_id ? _screen->_menu_pages.value(page_id) : nullptr;
}

void main_game_navigation::open_cultivation_page(const QString& page_id)
{
    main_game_input* input = _screen->_input;
    if (!input || !_screen->_state || !main_game_pages::is_cultivation_page(page_id)) {
        return;
    }
    // A locked page ends here with its tip, before any dialog or page has been touched.
    const QString refusal =
        main_game_navigation_rules::refusal(_screen->_state->game.to_json(), page_id, _screen->_state->in_sect());
    if (!refusal.isEmpty()) {
        FloatingTips().show_tip(refusal);
        return;
    }
    // An open modal dialog can hold the interaction gate, which both paths below ask, so it is
    // closed first.
    if (_screen->_dialog->shown()) {
        _screen->_dialog->close_notice();
    }
    // Worked out before either path runs, since both change what _current_page and _shown_page
    // report. Alchemy opened from "realm" gets "realm" back, and asking for alchemy again from
    // there keeps it.
    const QString back = main_game_navigation_rules::cultivation_return(page_id, _current_page(),
                                                                        return_page_of(_shown_page("alchemy")));
    if (input->landscape()) {
        _open_fullscreen(page_id, back);
        return;
    }
    if (select_main_page(page_id)) {
        // Success means the page is active, and an active page other than the world has its entry
        // in _menu_pages.
        GameMenuPage* page = _screen->_menu_pages.value(page_id);
        page->set_return_page(back);
        // The cached page keeps its state between visits, so the library flag is cleared on each
        // opening; open_gongfa_page sets it again afterwards.
        page->set_at_library(false);
    }
}

void main_game_navigation::_open_fullscreen(const QString& page_id, const QString& back_page)
{
    main_game_input* input = _screen->_input;
    if (!input->can_interact()) {
        return;
    }
    close_map();
    _screen->close_side_sheet();
    _screen->_exploration->close_feature_drawer();
    input->stop_steering(true);
    // The old host goes before the factory is asked, so when no page can be made no full-screen
    // page stays open.
    close_fullscreen();
    GameMenuPage* page = _screen->_parts.pages.create(page_id);
    if (!page) {
        return;
    }
    // The layout flag, header and back page are set before _attach configures the page.
    page->landscape_layout = true;
    page->set_header_visible(false);
    page->set_return_page(back_page);
    QWidget* frame = _screen->_elements.battle_frame;
    _fullscreen = new fullscreen_page_host(frame);
    _fullscreen_page = page;
    _fullscreen->setObjectName("FullscreenPage");
    _fullscreen->set_safe_insets(_screen->_exploration->safe_insets());
    _fullscreen->open(page_id, main_game_pages::CULTIVATION_TITLES.value(page_id), page);
    connect(_fullscreen, &fullscreen_page_host::close_requested, this, &main_game_navigation::dismiss_fullscreen);
    GameOverlayStack::of(frame).add(_fullscreen, main_game_screen::BATTLE_FRAME_TOP_LAYER);
    _fullscreen->show();
    _attach(page);
    // Requests go to navigate_fullscreen, unlike those of cached pages, so that leaving for an
    // ordinary page closes the host first.
    connect(page, &GameMenuPage::navigation_requested, this, &main_game_navigation::navigate_fullscreen);
    page->activate();
    if (_screen->_guide) {
        _screen->_guide->explain(page_id);
    }
}

// Another cultivation page replaces the host's page, "world" only closes the host, and any other
// id closes it and goes on to the feature router.
void main_game_navigation::navigate_fullscreen(const QString& page_id)
{
    if (main_game_pages::is_cultivation_page(page_id)) {
        open_cultivation_page(page_id);
        return;
    }
    close_fullscreen();
    if (page_id != main_game_pages::WORLD) {
        route_feature(page_id);
    }
}

void main_game_navigation::dismiss_fullscreen()
{
    if (!_fullscreen) {
        return;
    }
    const QString shown = _fullscreen->page_id();
    // A busy page stays open and only the signal goes out; closing is then up to whoever answers
    // it.
    if (_fullscreen_page && _fullscreen_page->busy()) {
        emit brewing_abort_requested();
        return;
    }
    // Alchemy reached from realm steps back to a new realm page, whose own back page is
    // "character". Alchemy opened from the world has the back page "world" and simply closes.
    if (shown == "alchemy" && _screen->_input->landscape() && return_page_of(_fullscreen_page) == "realm") {
        _open_fullscreen("realm", "character");
        return;
    }
    close_fullscreen();
}

void main_game_navigation::close_fullscreen()
{
    if (_fullscreen) {
        fullscreen_page_host* host = _fullscreen;
        // Cleared before the host is hidden and removed, so code run by those calls already sees
        // no open host. _fullscreen_page may still point to the old page for a while, which is why
        // fullscreen_page() tests _fullscreen first.
        _fullscreen = nullptr;
        host->hide();
        GameOverlayStack::of(_screen->_elements.battle_frame).remove(host);
        // The host may be closing from its own close button.
        host->deleteLater();
    }
}
