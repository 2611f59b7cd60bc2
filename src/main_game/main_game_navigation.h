#pragma once

#include "ui/dialogs/game_notice_dialog.h"
#include "ui/pages/game_menu_page.h"
#include "ui/screens/fullscreen_page_host.h"
#include "world/atlas/map_atlas_panel.h"

#include <QObject>
#include <QPointer>
#include <QString>

class GameMenuPage;
class QWidget;
class main_game_screen;
struct TownNpc;
struct WorldFrame;

// The play screen's page navigation: the portrait page change with its cached pages, the
// cultivation route (unlock gate and back page), the full-screen page host of landscape
// mode, the town NPC dialog and its actions, the world map dialog and the map status.
// Every opener asks the interaction gate first.
class main_game_navigation : public QObject {
    Q_OBJECT
public:
    static constexpr const char* MAP_NOT_CONNECTED = "地图尚未连接，请稍候";

    explicit main_game_navigation(main_game_screen* screen);

    // Connects the bottom tabs, the map button and the world view's NPCs.
    void start();

    // True when the page is active afterwards.
    bool select_main_page(const QString& page_id);
    void navigate_page(const QString& page_id);
    // A page made for another host gets the live catalog, the player model and the handlers.
    void attach_page(GameMenuPage* page) { _attach(page); }
    void open_cultivation_page(const QString& page_id);
    void open_sect_page(const QString& tab, bool garden);
    void open_gongfa_page();
    void open_town_shop();
    // The portrait page of that id, on its inner tab of that caption.
    void show_page_tab(const QString& page_id, const QString& tab);
    // The landscape feature router's way in.
    void route_feature(const QString& feature);
    void sync_navigation();

    fullscreen_page_host* fullscreen() const { return _fullscreen; }
    // The page the full-screen host shows, while one is open.
    GameMenuPage* fullscreen_page() const { return _fullscreen ? _fullscreen_page.data() : nullptr; }
    void navigate_fullscreen(const QString& page_id);
    void dismiss_fullscreen();
    void close_fullscreen();

    void show_npc(const TownNpc& npc);
    void route_npc_action(const QString& action_id);

    map_atlas_panel* atlas() const { return _atlas; }
    // The open world map shows its transfer confirmation.
    bool map_blocks_input() const;
    void show_map();
    void close_map();
    // A world frame that brings another map closes the world map dialog of the old one.
    void close_map_on_map_change(const WorldFrame& frame);
    void transfer(const QString& map_id);
    void on_map_status(const QString& message);

Q_SIGNALS:
    // A running brew keeps the alchemy host open until the player confirms the abort.
    void brewing_abort_requested();
    // A page made for the portrait page host or the full-screen host, once connected.
    void page_attached(GameMenuPage* page);

private:
    GameMenuPage* _cached_page(const QString& page_id);
    void _attach(GameMenuPage* page);
    void _connect_requests(GameMenuPage* page);
    void _offer_content(const QString& title, QWidget* content, const QString& close_text);
    void _show_page_area(bool world);
    void _focus_lit_tab();
    void _open_fullscreen(const QString& page_id, const QString& back_page);
    QString _current_page() const;
    GameMenuPage* _shown_page(const QString& page_id) const;

    main_game_screen* _screen;
    QPointer<fullscreen_page_host> _fullscreen;
    QPointer<GameMenuPage> _fullscreen_page;
    QPointer<map_atlas_panel> _atlas;
};
