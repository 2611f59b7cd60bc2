#pragma once

#include "data/game_server_catalog.h"
#include "main_game/guide/guide_targets.h"
#include "main_game/main_game_elements.h"
#include "main_game/main_game_parts.h"
#include "ui/screens/entry_loading_ready.h"
#include "ui/screens/main_window_screen.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

class FrameClock;
class GameClientSession;
class GameFloatingTip;
class GameMenuPage;
class GameNoticeDialog;
class GamePlayerState;
class GameSettings;
class GameWorldPresenter;
class MonotonicClock;
class WorldEntity;
class combat_hud_layer;
class gameplay_service;
class gm_tools;
class main_game_dialogs;
class main_game_chat;
class main_game_feature_router;
class main_game_input;
class main_game_modes;
class main_game_navigation;
class main_game_party;
struct WorldFrame;

// The one screen of the running game. It borrows the player model of the loaded character
// from the client object, builds its layout and HUD, starts the world view (which connects
// the world stream) and the action sender, and makes the presenters and the guide. Each
// entry into it is a new screen with a new player model. Without a character it builds
// nothing and goes back to the entry screens.
//
// Above its layout the screen stacks overlay layers by order (GameOverlayStack): the GM
// ball, the second dialog of the profession chooser, the modal dialog, the guide's spotlight
// and skip dialog, the item cards' own dialogs, then the banner and card of a breakthrough,
// the stat-change feedback and the reward tips.
class main_game_screen : public QWidget, public EntryLoadingReady, public MainWindowScreen {
    Q_OBJECT
public:
    static constexpr int GM_BALL_LAYER = 40;
    static constexpr int PROFESSION_DIALOG_LAYER = 80;
    // Above every dialog of the screen: what a breakthrough, a change of the stats or a reward
    // shows stays in sight over the dialog whose action brought it. They let the pointer through
    // (the breakthrough card takes it only where it stands).
    static constexpr int BREAKTHROUGH_LAYER = 650;
    static constexpr int STAT_CHANGE_LAYER = 690;
    static constexpr int REWARD_TIPS_LAYER = 695;
    // Inside BattleFrame: the world map dialog and the full-screen page host.
    static constexpr int BATTLE_FRAME_TOP_LAYER = 200;
    static constexpr const char* NO_CHARACTER_TIP = "请先登录、选服并创建角色";
    static constexpr const char* CONNECTING_MAP = "正在连接地图…";
    static const QString WELCOME_LINE;

    // The client object and the settings store outlive the screen. clock and time: the frame
    // heartbeat and the monotonic clock; the global ones when none is given.
    main_game_screen(GameClientSession* session, GameSettings* settings,
                     main_game_parts parts = main_game_parts::standard(), QWidget* parent = nullptr,
                     FrameClock* clock = nullptr, MonotonicClock* time = nullptr);
    ~main_game_screen() override;

    bool entry_loading_ready() const override;

    // The portrait page change: `world` or a page of the page tables; any other id opens
    // nothing. True when the page is active afterwards.
    bool open_page(const QString& page_id);
    const QString& active_page() const { return _active_page; }
    GameMenuPage* menu_page(const QString& page_id) const { return _menu_pages.value(page_id); }

    const std::shared_ptr<GamePlayerState>& state() const { return _state; }
    GameWorldPresenter* presenter() const { return _presenter; }
    GameNoticeDialog* dialog() const { return _dialog; }
    gameplay_service* action_sender() const { return _sender; }
    GameFloatingTip* reward_tips() const { return _reward_tips; }
    guide_targets& targets() { return _targets; }
    const main_game_parts& parts() const { return _parts; }
    GameClientSession* session() const { return _session; }
    // The layout's elements, typed.
    const main_game_elements& elements() const { return _elements; }
    // The parts the start made, for the features that replace their stand-ins.
    landscape_hud_shell* landscape_hud() const { return _exploration; }
    side_sheet_shell* side_sheet() const { return _sheet; }
    stat_change_overlay* stat_change() const { return _stat_change; }
    tutorial_guide_hook* guide() const { return _guide; }
    combat_hud_layer* combat_hud() const { return _combat_hud; }
    social_presenter_hook* social_presenter() const { return _social; }
    treasure_hud_hook* treasure() const { return _treasure; }
    main_game_input* input() const { return _input; }
    main_game_navigation* navigation() const { return _navigation; }
    main_game_dialogs* dialogs() const { return _dialogs; }
    GameSettings* settings() const;
    artifact_slot_hook* artifact_slot() const { return _artifact; }
    main_game_chat* chat() const { return _chat; }
    main_game_party* party() const { return _party; }
    // The frame heartbeat the screen's parts run on.
    FrameClock& clock() const { return _clock; }
    bool landscape() const;
    // The side sheet's one close routine (every closer uses it): the chat's unsent text is kept
    // for the next opening, a page in the sheet is freed, the landscape HUD takes input again.
    void close_side_sheet();
    // The window landscape mode switches; the window hands itself over when it shows the screen.
    void set_main_window(GameMainWindow* window) override;

    GameServerCatalog server_catalog;

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class main_game_input;
    friend class main_game_navigation;
    friend class main_game_chat;
    friend class main_game_party;
    friend class main_game_feature_router;

    void _start();
    void _leave_without_character();
    void _create_stat_change();
    void _create_reward_tips();
    void _fill_header();
    void _connect_world_view();
    void _connect_header_buttons();
    void _connect_panels();
    void _create_landscape_hud();
    void _create_flight_toggle();
    void _create_artifact_slot();
    void _create_side_sheet();
    void _follow_auto_battle();
    void _connect_frames();
    void _connect_bottom_tabs();
    void _connect_messages();
    void _welcome();
    void _create_damage_meter();
    void _connect_input();
    void _manage_loadout();
    void _create_action_sender();
    void _create_presenters();
    void _start_action_sender();
    void _release_text_focus();
    void _create_treasure_and_gm();
    void _add_sect_channel();
    void _register_guide_targets();
    // The quest button's action and the quest action of a step (main_game_screen_guide.cpp).
    void _follow_quest();
    // from_dialog: asked by the quest dialog's action button.
    void _guide_action(const QString& quest_id, bool from_dialog = false);

    // World frame to HUD (main_game_frame_handler.cpp).
    void _create_combat_hud();
    void _refresh_exploration_world(const WorldFrame& frame);
    void _load_skills(const QJsonObject& skills);
    // minimap_now: the minimap too, however recently it was drawn (landscape mode just began).
    void _refresh_landscape_hud(bool minimap_now = false);
    void _refresh_combat_ui();
    void _refresh_landscape_combat(const WorldEntity& own);
    void _show_world_entity(const WorldEntity& entity);
    void _show_own_character();
    void _select_message_page(bool system);
    bool _landscape_active() const;
    bool _can_interact() const;

    // The landscape chat sheet (main_game_chat_sheet.cpp).
    void _connect_chat_sheet();
    void _prepare_sheet();
    void _open_chat_sheet();
    void _on_sheet_channel(const QString& channel);
    void _refresh_sheet_chat();
    void _send_from_sheet(const QString& text);

    void _refresh_idle(bool enabled);
    void _select_channel(const QString& channel);
    void _refresh_chat(const QString& channel = {});
    void _refresh_system();

    GameClientSession* _session;
    QPointer<GameSettings> _settings;
    main_game_parts _parts;
    main_game_elements _elements;
    FrameClock& _clock;
    MonotonicClock& _time;
    std::shared_ptr<GamePlayerState> _state;
    GameWorldPresenter* _presenter = nullptr;
    GameNoticeDialog* _dialog = nullptr;
    GameFloatingTip* _reward_tips = nullptr;
    gameplay_service* _sender = nullptr;
    stat_change_overlay* _stat_change = nullptr;
    landscape_hud_shell* _exploration = nullptr;
    side_sheet_shell* _sheet = nullptr;
    artifact_slot_hook* _artifact = nullptr;
    combo_counter_hook* _combo = nullptr;
    social_presenter_hook* _social = nullptr;
    quest_presenter_hook* _quests = nullptr;
    tutorial_guide_hook* _guide = nullptr;
    treasure_hud_hook* _treasure = nullptr;
    gm_tools* _gm = nullptr;
    main_game_input* _input = nullptr;
    main_game_navigation* _navigation = nullptr;
    main_game_dialogs* _dialogs = nullptr;
    main_game_chat* _chat = nullptr;
    main_game_party* _party = nullptr;
    main_game_feature_router* _router = nullptr;
    main_game_modes* _modes = nullptr;
    guide_targets _targets;
    QString _active_page = QStringLiteral("world");
    QHash<QString, GameMenuPage*> _menu_pages;
    combat_hud_layer* _combat_hud = nullptr;
    std::optional<double> _minimap_refreshed;  // none until the first minimap update
    QString _sheet_channel;
    QString _sheet_unsent;
};
