#include "main_game/main_game_screen.h"

#include "client/game_player_state.h"
#include "data/game_menu_catalog.h"
#include "features/cultivation/realm_page.h"
#include "menus/game_menu_page.h"
#include "ui/chat_presentation.h"
#include "ui/chat_text_view.h"
#include "ui/game_floating_tip.h"
#include "ui/game_notice_dialog.h"
#include "world/game_world_presenter.h"

#include <QLayout>
#include <QPushButton>

// Pages in the portrait page host, and the message panel's logs.

bool main_game_screen::open_page(const QString& page_id)
{
    if (!_state || (page_id != main_game_pages::WORLD && !main_game_pages::is_page(page_id))) {
        return false;
    }
    GameMenuPage* page = page_id == main_game_pages::WORLD ? nullptr : _make_page(page_id);
    if (page_id != main_game_pages::WORLD && !page) {
        return false;
    }
    if (GameMenuPage* shown = _menu_pages.value(_active_page); shown && shown != page) {
        shown->deactivate();
        shown->hide();
    }
    _active_page = page_id;
    const bool world = !page;
    _element("BattleAspect")->setVisible(world);
    _element("GamePanels")->setVisible(world);
    _element("PageHost")->setVisible(!world);
    if (page) {
        page->show();
        page->activate();
    }
    _sync_tabs();
    return true;
}

// A page is made once per screen and kept: it is configured with the player model and a live
// copy of the catalog, and its requests go to the screen's dialog and toasts.
GameMenuPage* main_game_screen::_make_page(const QString& page_id)
{
    if (GameMenuPage* made = _menu_pages.value(page_id)) {
        return made;
    }
    GameMenuPage* page = _parts.pages.create(page_id);
    if (!page) {
        return nullptr;
    }
    page->set_catalog(GameMenuCatalog::shared().live_copy(_state->inventory, _state->equipment));
    _element("PageHost")->layout()->addWidget(page);
    page->configure(_state);
    if (auto* realm = qobject_cast<realm_page*>(page)) {
        realm->attach_world(_presenter->stream);
    }
    connect(page, &GameMenuPage::notice_requested, _dialog, &GameNoticeDialog::open_notice);
    connect(page, &GameMenuPage::tip_requested, this, [](const QString& tip) { FloatingTips().show_tip(tip); });
    connect(page, &GameMenuPage::content_requested, _dialog,
            [this](const QString& title, QWidget* content, const QString& close_text) {
                _dialog->open_content(title, content, close_text);
            });
    connect(page, &GameMenuPage::navigation_requested, this, &main_game_screen::open_page);
    _menu_pages.insert(page_id, page);
    return page;
}

// The lit bottom tab is the active page's; pages without a tab light none.
void main_game_screen::_sync_tabs()
{
    const std::pair<const char*, const char*> tabs[] = {{"WorldTab", "world"},
                                                        {"CharacterTab", "character"},
                                                        {"InventoryTab", "inventory"},
                                                        {"ActivitiesTab", "activities"},
                                                        {"MarketTab", "market"}};
    for (const auto& [name, page] : tabs) {
        _element<QPushButton>(name)->setChecked(_active_page == page);
    }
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
