#include "main_game/main_game_screen.h"

#include "client/game_client_session.h"
#include "client/services/gameplay_service.h"
#include "client/state/game_player_state.h"
#include "client/state/game_settings.h"
#include "client/world_stream/game_world_stream.h"
#include "core/frame_clock.h"
#include "core/monotonic_clock.h"
#include "features/guide/guide_director.h"
#include "features/inventory/item_sub_dialog.h"
#include "hud/exploration/flight_toggle.h"
#include "main_game/chat/main_game_chat.h"
#include "main_game/main_game_dialogs.h"
#include "main_game/main_game_feature_router.h"
#include "main_game/main_game_input.h"
#include "main_game/main_game_layout.h"
#include "main_game/main_game_navigation.h"
#include "main_game/main_game_party.h"
#include "main_game/main_game_scene.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/dialogs/game_overlay_stack.h"
#include "ui/parts/artifact_slot_hook.h"
#include "ui/parts/landscape_hud_shell.h"
#include "ui/parts/side_sheet_shell.h"
#include "ui/parts/social_presenter_hook.h"
#include "ui/parts/stat_change_overlay.h"
#include "world/game_world_presenter.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <utility>

static_assert(main_game_screen::BREAKTHROUGH_LAYER > item_sub_dialog::LAYER &&
              main_game_screen::BREAKTHROUGH_LAYER > guide_director::SKIP_DIALOG_LAYER &&
              main_game_screen::BREAKTHROUGH_LAYER > GameNoticeDialog::DISPLAY_LAYER);

const QString main_game_screen::WELCOME_LINE = QStringLiteral(
    "点击地面移动，点击怪物追击普攻；挂机自动寻找附近怪物并使用装配技能。出生点180范围为安全区；练气四层起可开启自由"
    "模式，且只能攻击同样达到练气四层的野外玩家；和平模式可还击。倒下后可消耗银两原地复活，或等待10秒免费回城；勾选后3"
    "秒自动原地复活。");

main_game_screen::main_game_screen(GameClientSession* session, GameSettings* settings, main_game_parts parts,
                                   QWidget* parent, FrameClock* clock, MonotonicClock* time)
    : QWidget(parent),
      _session(session),
      _settings(settings),
      _parts(std::move(parts)),
      _clock(clock ? *clock : FrameClock::instance()),
      _time(time ? *time : MonotonicClock::instance())
{
    setObjectName("MainGameScreen");
    _presenter = new GameWorldPresenter(this, &_clock, time);
    _presenter->setFocusPolicy(Qt::NoFocus);
    _elements = main_game_layout::build(this, _presenter);
    _dialog = new GameNoticeDialog(this);
    _dialog->setObjectName("NoticeDialog");
    _navigation = new main_game_navigation(this);
    _input = new main_game_input(this, _clock, settings);
    _dialogs = new main_game_dialogs(this);
    _start();
}

// The player model outlives the screen: nothing it raises while the children go (the action
// sender stops first) may reach a screen that is half taken down.
main_game_screen::~main_game_screen()
{
    delete std::exchange(_dialogs, nullptr);
    _input->leave_screen();
    if (_state) {
        disconnect(_state.get(), nullptr, this, nullptr);
    }
    delete _sender;
}

bool main_game_screen::entry_loading_ready() const
{
    return _state && _presenter->entry_ready();
}

// The start, in the order its parts depend on one another: the world view's events are
// connected before it starts, and the action sender starts after every listener of the
// player model is in place.
void main_game_screen::_start()
{
    if (!_session || !_session->has_character()) {
        _leave_without_character();
        return;
    }
    _state = _session->get_main_state();
    _create_stat_change();
    _create_reward_tips();
    _fill_header();
    _connect_world_view();
    _connect_header_buttons();
    _connect_panels();
    _create_landscape_hud();
    _create_flight_toggle();
    _create_artifact_slot();
    _create_side_sheet();
    _router = new main_game_feature_router(this);
    _create_combat_hud();
    _follow_auto_battle();
    _connect_frames();
    _connect_bottom_tabs();
    _connect_messages();
    _welcome();
    _create_damage_meter();
    _connect_input();
    _manage_loadout();
    _presenter->start(_session);
    _create_action_sender();
    _create_presenters();
    _start_action_sender();
    _create_treasure_and_gm();
    _add_sect_channel();
    _register_guide_targets();
    _dialogs->start();
}

// The switch waits until the start has returned: the screen that asks is freed by it.
void main_game_screen::_leave_without_character()
{
    _elements.layout->hide();
    FloatingTips().show_tip(NO_CHARACTER_TIP);
    QMetaObject::invokeMethod(_dialogs->scene(), &main_game_scene::recover_entry, Qt::QueuedConnection);
}

void main_game_screen::_create_stat_change()
{
    _stat_change = _parts.stat_change(this);
    GameOverlayStack::of(this).add(_stat_change, STAT_CHANGE_LAYER);
    connect(_state.get(), &GamePlayerState::attribute_delta_received, _stat_change, &stat_change_overlay::enqueue);
    connect(_state.get(), &GamePlayerState::attribute_feedback_reset, _stat_change, &stat_change_overlay::clear);
}

// Rewards float in gold below the middle of the screen, apart from the ordinary toasts.
void main_game_screen::_create_reward_tips()
{
    _reward_tips = new GameFloatingTip(this, REWARD_TIPS_LAYER, &_clock);
    _reward_tips->setObjectName("RewardTips");
    GameFloatingTip::Settings look = _reward_tips->settings();
    look.max_visible = 2;
    look.start_height_ratio = 0.66;
    look.text_color = QColor(0xff, 0xe1, 0xa6);
    look.text_size = 24;
    look.float_speed = 30;
    look.read_duration = 1.8;
    look.max_read_duration = 2.2;
    _reward_tips->set_settings(look);
}

// The header itself is filled once its parts are connected (main_game_dialogs).
void main_game_screen::_fill_header()
{
    server_catalog = _session->server_catalog;
}

void main_game_screen::_connect_world_view()
{
    connect(_presenter, &GameWorldPresenter::map_status_changed, _navigation, &main_game_navigation::on_map_status);
    connect(_presenter, &GameWorldPresenter::tip_requested, this,
            [](const QString& tip) { FloatingTips().show_tip(tip); });
    _elements.map_name->setText(CONNECTING_MAP);
}

void main_game_screen::_connect_header_buttons()
{
    connect(_elements.avatar_button, &QPushButton::clicked, this, [this] { open_page("character"); });
}

// The progress panel and the chat (main_game_party, main_game_chat); the message tabs pass
// the interaction gate (main_game_frame_handler.cpp).
void main_game_screen::_connect_panels()
{
    _party = new main_game_party(this);
    _party->start();
    _chat = new main_game_chat(this, _clock, _settings);
    _chat->start();
}

// The landscape HUD waits hidden in the battle frame until landscape mode is entered.
void main_game_screen::_create_landscape_hud()
{
    _exploration = _parts.landscape_hud(_elements.battle_frame);
    _exploration->hide();
}

void main_game_screen::_create_flight_toggle()
{
    auto* toggle = new flight_toggle(_clock, _exploration->skill_cluster());
    toggle->set_state(_state);
    // Left of the auto-battle button: above it, the toggle would lie over the map column's
    // 竖屏 button.
    toggle->set_anchor(_exploration->idle_button(), Qt::LeftEdge);
    toggle->set_send([this](bool enabled) { _input->toggle_flight(enabled); });
}

void main_game_screen::_create_artifact_slot()
{
    _artifact = _parts.artifact_slot(this);
    _artifact->attach(_state, _elements.skill_bar, _exploration);
}

void main_game_screen::_create_side_sheet()
{
    _sheet = _parts.side_sheet(_elements.safe_area);
    _sheet->set_input_blocked_when([this] { return _dialog->shown() || (_social && _social->summon_open()); });
}

// On the desktop the keys work as soon as the world shows, without a click into it first.
void main_game_screen::_connect_input()
{
    setFocusPolicy(Qt::StrongFocus);
    _input->start();
    _navigation->start();
}

GameSettings* main_game_screen::settings() const
{
    return _settings;
}

bool main_game_screen::landscape() const
{
    return _input->landscape();
}

void main_game_screen::set_main_window(GameMainWindow* window)
{
    _input->set_window(window);
}

void main_game_screen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (_state) {
        setFocus();
    }
}

void main_game_screen::_follow_auto_battle()
{
    connect(_state.get(), &GamePlayerState::auto_battle_changed, this, &main_game_screen::_refresh_idle);
    _refresh_idle(_state->auto_battle);
}

void main_game_screen::_refresh_idle(bool enabled)
{
    auto* idle = _elements.idle_button;
    idle->setText(enabled ? "停止" : "挂机");
    idle->setToolTip(enabled ? "自动寻找700范围内怪物；死亡暂停、复活继续；点击停止关闭挂机"
                             : "开启自动寻怪、技能与普攻");
    _exploration->set_idle(enabled);
}
