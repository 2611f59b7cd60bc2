/*
 * Takes a feature id and sends it to the first kind of target that claims it: a cultivation page,
 * a portrait page, an action of the screen, or a menu page in the side sheet. The order of the
 * tests in open() is the rule, since the first two kinds work outside landscape mode and the
 * others do not. Pages in the sheet send their own navigation requests back into open(), so they
 * pass the same tests. An id that nothing claims opens nothing.
 */
#include "main_game/main_game_feature_router.h"

#include "features/activities/activities_page.h"
#include "features/character/character_page.h"
#include "features/market/market_page.h"
#include "features/notices/update_notices.h"
#include "main_game/main_game_dialogs.h"
#include "main_game/main_game_header.h"
#include "main_game/main_game_input.h"
#include "main_game/main_game_navigation.h"
#include "main_game/main_game_pages.h"
#include "main_game/main_game_party.h"
#include "main_game/main_game_screen.h"
#include "ui/pages/game_menu_page.h"
#include "ui/parts/landscape_hud_shell.h"
#include "ui/parts/side_sheet_shell.h"
#include "ui/parts/tutorial_guide_hook.h"

#include <QAbstractButton>
#include <QHash>
#include <QPushButton>

namespace {

// These go to the main page area even when asked for from landscape mode, which is why open()
// leaves fullscreen for them.
const QStringList PORTRAIT_PAGES{"warehouse", "enhancement", "leaderboards"};
// Features that are a part of a larger page. An id missing here is its own page id.
const QHash<QString, QString> FEATURE_PAGES{{"skills", "character"}, {"arena", "activities"}, {"shop", "market"}};
const QHash<QString, QString> SHEET_TITLES{
    {"character", "角色"}, {"inventory", "背包"}, {"activities", "活动"}, {"market", "坊市"}};
constexpr const char* ARENA_HUB = "竞技";

}  // namespace

main_game_feature_router::main_game_feature_router(main_game_screen* screen) : QObject(screen), _screen(screen)
{
    connect(screen->_exploration, &landscape_hud_shell::feature_requested, this, &main_game_feature_router::open);
}

// `shop` gives `market`, while `inventory` has no entry and comes back as `inventory`.
QString main_game_feature_router::page_for(const QString& feature)
{
    return FEATURE_PAGES.value(feature, feature);
}

// A page without an entry gets an empty title.
QString main_game_feature_router::title_for(const QString& page_id)
{
    return SHEET_TITLES.value(page_id);
}

void main_game_feature_router::open(const QString& feature)
{
    main_game_input* input = _screen->_input;
    // No gate is tested here for cultivation pages; the sheet is closed first so it does not stay
    // over the page.
    if (main_game_pages::is_cultivation_page(feature)) {
        _screen->close_side_sheet();
        _screen->_navigation->open_cultivation_page(feature);
        return;
    }
    if (PORTRAIT_PAGES.contains(feature)) {
        // A shut gate drops the request: the return below keeps it from falling through to the
        // landscape targets.
        if (input->can_interact()) {
            input->leave_fullscreen();
            _screen->_navigation->select_main_page(feature);
        }
        return;
    }
    if (!input->landscape() || !input->can_interact()) {
        return;
    }
    // From here on the request is accepted, so steering stops and the HUD's open features close
    // before anything new appears. Even an id that matches nothing further down has these effects.
    input->stop_steering(true);
    _screen->_exploration->close_features();
    if (_open_own_action(feature)) {
        return;
    }
    const QString page_id = page_for(feature);
    // Only ids known as menu scenes reach the sheet; any other id ends here without a message.
    if (main_game_pages::MENU_SCENES.contains(page_id)) {
        _open_in_sheet(feature, page_id);
    }
}

// Returns true when the id is one of the screen's own actions, even if the action had nothing to
// do, so open() does not go on to look for a page of that name.
bool main_game_feature_router::_open_own_action(const QString& feature)
{
    if (feature == main_game_pages::WORLD) {
        _screen->close_side_sheet();
    } else if (feature == "map") {
        _screen->_navigation->show_map();
    } else if (feature == "quest") {
        _screen->_follow_quest();
    } else if (feature == "team") {
        _screen->_party->show_team();
    } else if (const std::optional<QPushButton*> button = _feature_button(feature)) {
        // A null button still means a known feature: `notice` before its button is built does
        // nothing and counts as handled. For `mail` and `settings` the click reaches the dialogs'
        // openers, which test the gate again.
        if (*button) {
            (*button)->click();
        }
    } else {
        return false;
    }
    return true;
}

// Features that are what a button of the screen opens: the router presses that button, so one
// handler serves both ways in. None for any other feature; the notice button is null until built.
std::optional<QPushButton*> main_game_feature_router::_feature_button(const QString& feature) const
{
    if (feature == "mail") {
        return _screen->_elements.mail_button;
    }
    if (feature == "notice") {
        return _screen->_dialogs->header()->notice_button();
    }
    if (feature == "settings") {
        return _screen->_elements.settings_button;
    }
    return std::nullopt;
}

// The side sheet never reuses the cached portrait pages: each opening makes its own.
void main_game_feature_router::_open_in_sheet(const QString& feature, const QString& page_id)
{
    _screen->_prepare_sheet();
    // create() may return null for a page id; the sheet is then not given a page.
    GameMenuPage* page = _screen->_parts.pages.create(page_id);
    if (!page) {
        return;
    }
    _screen->_sheet->open_page(title_for(page_id), page);
    _screen->_navigation->attach_page(page);
    // Connected before activate(), so a request the page emits while it activates is routed too.
    connect(page, &GameMenuPage::navigation_requested, this, &main_game_feature_router::open);
    page->activate();
    if (_screen->_guide) {
        _screen->_guide->explain(feature);
    }
    // Runs last, on an active page. For `arena` the sheet holds the activities page, and this step
    // moves it to the arena hub.
    _select_sub_view(feature, page);
}

void main_game_feature_router::_select_sub_view(const QString& feature, GameMenuPage* page)
{
    if (feature == "skills") {
        page->select_tab_named(character_page::SKILLS_TAB);
    } else if (feature == "shop") {
        page->select_tab_named(market_page::SHOP_TAB);
    } else if (feature == "arena") {
        // A page of another type fails the cast and keeps the view it opened with.
        if (auto* activities = qobject_cast<activities_page*>(page)) {
            activities->_select_hub_name(ARENA_HUB);
        }
    }
}
