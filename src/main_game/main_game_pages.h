#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class GameMenuPage;

// The menu pages of the play screen by page id, and how each is made. `world` (the battle
// view with its panels) is no page object; every other page id comes from one of two tables,
// and an id in neither is not a page: nothing opens it. Pages whose screens are not built
// yet are made as a placeholder page that says so; a feature replaces its page's factory.
class main_game_pages {
public:
    using Factory = std::function<GameMenuPage*(const QString& page_id)>;

    static constexpr const char* WORLD = "world";
    // The bottom tabs, left to right: the page each opens, its control's name and caption.
    struct tab {
        const char* page;
        const char* name;
        const char* caption;
    };
    static constexpr tab TABS[] = {{WORLD, "WorldTab", "世界"},
                                   {"character", "CharacterTab", "角色"},
                                   {"inventory", "InventoryTab", "背包"},
                                   {"activities", "ActivitiesTab", "活动"},
                                   {"market", "MarketTab", "坊市"}};
    // Pages with their own menu layout (`scenes/menus/<id>_page`).
    static const QStringList MENU_SCENES;
    // Pages built in code as the foundation-stage page whose `page_kind` is the page id.
    static const QStringList PAGE_SCRIPTS;
    // The pages of the cultivation route, in its order, and their full-screen captions.
    static const QStringList CULTIVATION_PAGES;
    static const QHash<QString, QString> CULTIVATION_TITLES;

    // Every page of the tables with the factories built so far; the others as placeholders.
    static main_game_pages standard();

    static bool is_page(const QString& page_id);
    static bool is_cultivation_page(const QString& page_id);
    // The menu layout's path of a MENU_SCENES page, else empty.
    static QString scene_path(const QString& page_id);

    // Replaces how one page is made; ignored for an id that is not a page.
    void set_factory(const QString& page_id, Factory factory);
    bool has_factory(const QString& page_id) const { return _factories.contains(page_id); }
    // A new page (owned by the caller), or nullptr for an id that is not a page.
    GameMenuPage* create(const QString& page_id) const;

private:
    QHash<QString, Factory> _factories;
};
