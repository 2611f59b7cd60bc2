/*
 * Decides by fixed id tables what counts as a page and turns an id into a new page widget through
 * a table of factories held by each object. The static tables guard both ends: set_factory drops
 * an id they lack and create answers it with nullptr. An id they list without a factory still
 * opens, as a placeholder. standard() fills a fresh object, which the caller may then change entry
 * by entry.
 */
#include "main_game/main_game_pages.h"

#include "features/activities/activities_page.h"
#include "features/character/character_page.h"
#include "features/cultivation/alchemy_page.h"
#include "features/cultivation/realm_page.h"
#include "features/cultivation/zhuji_menu_page.h"
#include "features/equipment/enhancement_page.h"
#include "features/inventory/inventory_page.h"
#include "features/leaderboards/leaderboards_page.h"
#include "features/market/market_page.h"
#include "features/sect/sect_page.h"
#include "main_game/placeholder_menu_page.h"

const QStringList main_game_pages::MENU_SCENES = {"character",  "inventory", "warehouse", "enhancement", "leaderboards",
                                                  "activities", "market",    "realm",     "alchemy",     "sect"};
const QStringList main_game_pages::PAGE_SCRIPTS = {"artifact", "gongfa"};
// Draws on both tables above: the first three ids are in MENU_SCENES, the last two in
// PAGE_SCRIPTS. CULTIVATION_TITLES has the same five keys, so a new page here needs a caption
// there.
const QStringList main_game_pages::CULTIVATION_PAGES = {"realm", "alchemy", "sect", "artifact", "gongfa"};
const QHash<QString, QString> main_game_pages::CULTIVATION_TITLES = {
    {"realm", "境界修炼"}, {"alchemy", "炼丹"}, {"sect", "宗门"}, {"artifact", "本命法宝"}, {"gongfa", "功法参悟"}};

main_game_pages main_game_pages::standard()
{
    main_game_pages pages;
    pages.set_factory("character", [](const QString&) { return new character_page; });
    // One factory serves two ids; the id passed in at creation tells the bag from the warehouse.
    const Factory bag = [](const QString& page_id) { return inventory_page::for_page_id(page_id); };
    pages.set_factory("inventory", bag);
    pages.set_factory("warehouse", bag);
    pages.set_factory("realm", [](const QString&) { return new realm_page; });
    // The PAGE_ID constants have to match entries of MENU_SCENES, since set_factory drops an
    // unknown id without a word.
    pages.set_factory(market_page::PAGE_ID, [](const QString&) { return new market_page; });
    pages.set_factory(activities_page::PAGE_ID, [](const QString&) { return new activities_page; });
    pages.set_factory(sect_page::PAGE_ID, [](const QString&) { return new sect_page; });
    pages.set_factory("alchemy", [](const QString&) { return new alchemy_page; });
    pages.set_factory("enhancement", [](const QString&) { return new enhancement_page; });
    pages.set_factory(leaderboards_page::PAGE_ID, [](const QString&) { return new leaderboards_page; });
    for (const QString& kind : PAGE_SCRIPTS) {
        // The lambda does not capture `kind`: the id arrives as the argument when create calls it,
        // so no reference to the loop variable outlives the loop.
        pages.set_factory(kind, [](const QString& page_id) { return new zhuji_menu_page(page_id); });
    }
    return pages;
}

bool main_game_pages::is_page(const QString& page_id)
{
    return MENU_SCENES.contains(page_id) || PAGE_SCRIPTS.contains(page_id);
}

bool main_game_pages::is_cultivation_page(const QString& page_id)
{
    return CULTIVATION_PAGES.contains(page_id);
}

QString main_game_pages::scene_path(const QString& page_id)
{
    // "realm" gives "scenes/menus/realm_page", while "gongfa" is a page without a layout of its
    // own and gives an empty string.
    return MENU_SCENES.contains(page_id) ? QString("scenes/menus/%1_page").arg(page_id) : QString();
}

void main_game_pages::set_factory(const QString& page_id, Factory factory)
{
    if (is_page(page_id)) {
        _factories.insert(page_id, std::move(factory));
    }
}

GameMenuPage* main_game_pages::create(const QString& page_id) const
{
    if (!is_page(page_id)) {
        return nullptr;
    }
    const auto found = _factories.constFind(page_id);
    GameMenuPage* page = found != _factories.constEnd() ? (*found)(page_id) : new placeholder_menu_page(page_id);
    // A page that names itself keeps its name: its own style sheet (a page background) is
    // written for it.
    if (page && page->objectName().isEmpty()) {
        // An unnamed page made for "market" becomes "market_page". The null check lets a factory's
        // nullptr pass through to the caller.
        page->setObjectName(page_id + "_page");
    }
    return page;
}
