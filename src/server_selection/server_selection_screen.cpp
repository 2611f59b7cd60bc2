/*
 * Lets a signed-in player pick a server and enter the game. On construction it builds its widgets,
 * clears the session's earlier choice and fetches the server list; the session holds the selected
 * id, while the screen holds the catalog that gives the id its name and state.
 * _refresh_selected_server derives the server caption and the enter button from both. Two flags,
 * _loading and _leaving, keep the fetch, the dialogs and the departure from overlapping. The fetch
 * and the entry are coroutines, so the screen or the session may be gone when they resume, and
 * each checks for that first.
 */
#include "server_selection/server_selection_screen.h"

#include "auth/login_notices.h"
#include "client/game_client_session.h"
#include "client/transport/api_result.h"
#include "core/frame_clock.h"
#include "platform/safe_area.h"
#include "server_selection/game_account_panel.h"
#include "server_selection/game_server_list_panel.h"
#include "server_selection/server_labels.h"
#include "ui/art/login_backdrop.h"
#include "ui/dialogs/game_floating_tip.h"
#include "ui/dialogs/game_notice_dialog.h"
#include "ui/screens/scaled_widget_host.h"
#include "ui/screens/scene_switch.h"
#include "ui/screens/screen_switch.h"
#include "ui/text/hud_font.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int COLUMN_WIDTH = 600;
constexpr int TOP_ROW_HEIGHT = 96;

const QString ENTER_CAPTION = QStringLiteral("进入游戏");

// The instance may be null, so the callers test it before use.
GameClientSession* session()
{
    return GameClientSession::instance();
}

void tip(const QString& text)
{
    FloatingTips().show_tip(text);
}

// The object name is also what the style sheets select by, so renaming a button here without its
// "#" selector loses its look.
QPushButton* named_button(const char* name, const QString& caption, QWidget* parent, int font_size)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    QFont font = hud_font::bold();
    font.setPixelSize(font_size);
    button->setFont(font);
    return button;
}

}  // namespace

server_selection_screen::Settings server_selection_screen::Settings::standard()
{
    Settings settings;
    settings.age_notice = login_notices::age();
    return settings;
}

server_selection_screen::SceneLoader server_selection_screen::global_loader()
{
    return [](QString path) { return scene_switch::to(std::move(path)); };
}

// The widgets must exist before _enter, which connects them and starts the fetch. Without a clock
// of its own the screen uses the shared one.
server_selection_screen::server_selection_screen(SceneLoader load_scene, const Settings& settings, QWidget* parent,
                                                 FrameClock* clock)
    : QWidget(parent),
      _load_scene(std::move(load_scene)),
      _settings(settings),
      _clock(clock != nullptr ? *clock : FrameClock::instance()),
      _catalog(settings.server_catalog)
{
    setObjectName("server_selection_screen");
    _build();
    _enter();
}

// ---- building ----

void server_selection_screen::_build()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Margins for notches and system bars go on this inner widget, while the screen itself still
    // paints its backdrop edge to edge.
    outer->addWidget(_safe_area = new QWidget(this));
    _safe_area->setObjectName("SafeArea");
    auto* layout = new QVBoxLayout(_safe_area);
    layout->setSpacing(0);
    layout->addWidget(_build_top_row());
    layout->addStretch(1);
    layout->addWidget(_build_bottom(), 0, Qt::AlignHCenter);
    _dialog = new GameNoticeDialog(this);
    _dialog->setObjectName("NoticeDialog");
}

QWidget* server_selection_screen::_build_top_row()
{
    auto* row = new QWidget(_safe_area);
    row->setFixedHeight(TOP_ROW_HEIGHT);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    _age_rating = named_button("AgeRating", QStringLiteral("12+\n适龄提示"), row, 17);
    _age_rating->setFixedSize(84, 84);
    _age_rating->setStyleSheet(QStringLiteral(
        "#AgeRating { color: #e9f6de; background-color: rgba(40, 110, 58, 210); border: 3px solid #9ad48a;"
        " border-radius: 10px; }"));
    layout->addWidget(_age_rating, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addStretch(1);
    _account_button = named_button("AccountButton", QStringLiteral("账号"), row, 24);
    _account_button->setFixedSize(150, 64);
    _account_button->setStyleSheet(QStringLiteral(
        "#AccountButton { color: #f3e3bd; background-color: rgba(20, 18, 30, 200); border: 2px solid #a8874f;"
        " border-radius: 32px; }"
        "#AccountButton:pressed { background-color: rgba(60, 48, 34, 220); }"
        "#AccountButton:disabled { color: #8c8068; border-color: #5c4a30; }"));
    layout->addWidget(_account_button, 0, Qt::AlignRight | Qt::AlignTop);
    return row;
}

QWidget* server_selection_screen::_build_bottom()
{
    auto* column = new QWidget(_safe_area);
    column->setObjectName("EntryColumn");
    column->setFixedWidth(COLUMN_WIDTH);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 36);
    layout->setSpacing(26);

    _server_button = named_button("ServerButton", QString(), column, 26);
    // The caption is left empty here, since loading and refreshing each set their own text.
    _server_button->setMinimumHeight(88);
    _server_button->setIconSize(QSize(server_labels::DOT_SIDE, server_labels::DOT_SIDE));
    _server_button->setStyleSheet(QStringLiteral(
        "#ServerButton { color: #f3e3bd; border: 2px solid #a8874f; border-radius: 44px; padding: 0 28px;"
        " background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgba(44, 36, 30, 238),"
        " stop:1 rgba(24, 20, 26, 242)); }"
        "#ServerButton:pressed { background-color: rgba(70, 56, 38, 240); }"
        "#ServerButton:disabled { color: #a0957e; border-color: #6d5a3a; }"));
    layout->addWidget(_server_button);

    _enter_button = named_button("EnterGameButton", ENTER_CAPTION, column, 38);
    _enter_button->setMinimumHeight(108);
    QFont enter_font = _enter_button->font();
    enter_font.setLetterSpacing(QFont::AbsoluteSpacing, 12);
    _enter_button->setFont(enter_font);
    _enter_button->setStyleSheet(QStringLiteral(
        "#EnterGameButton { color: #2a1a08; border: 3px solid #fbe2a0; border-radius: 20px;"
        " background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f8dc90, stop:0.5 #e2b458,"
        " stop:1 #b8832e); }"
        "#EnterGameButton:pressed { background-color: #b8832e; }"
        "#EnterGameButton:disabled { color: #6d6250; border-color: #6d6250;"
        " background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #8f8468, stop:1 #5f574a); }"));
    layout->addWidget(_enter_button);

    auto* advice = new QLabel(QStringLiteral("抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。\n"
                                             "适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。"),
                              column);
    advice->setObjectName("HealthAdvice");
    advice->setAlignment(Qt::AlignCenter);
    QFont advice_font = advice->font();
    advice_font.setPixelSize(17);
    advice->setFont(advice_font);
    advice->setStyleSheet(QStringLiteral("color: rgba(226, 214, 186, 170);"));
    layout->addWidget(advice);
    return column;
}

// ---- entering ----

void server_selection_screen::_enter()
{
    _catalog = GameServerCatalog();
    connect(_age_rating, &QPushButton::clicked, this, &server_selection_screen::_show_age_notice);
    connect(_account_button, &QPushButton::clicked, this, &server_selection_screen::_show_account);
    connect(_server_button, &QPushButton::clicked, this, &server_selection_screen::_show_servers);
    // The lambda lets the task returned by _enter_game go; the coroutine runs on by itself.
    connect(_enter_button, &QPushButton::clicked, this, [this] { _enter_game(); });
    GameClientSession* client = session();
    if (client != nullptr) {
        // From here on a change of server in the session updates the caption and the enter button,
        // whoever made the change.
        connect(client, &GameClientSession::server_changed, this, &server_selection_screen::_refresh_selected_server);
    }
    _update_safe_area();
    // Every visit starts without a choice: the empty list finds no server to keep.
    if (client != nullptr) {
        client->select_server(QString());
    }
    // Called directly as well, so that the buttons have a defined state even without a session to
    // send a signal.
    _refresh_selected_server();
    // Makes the keyboard order account, server, enter, age rating, although the age rating is
    // created first.
    setTabOrder(_account_button, _server_button);
    setTabOrder(_server_button, _enter_button);
    setTabOrder(_enter_button, _age_rating);
    _load_servers();
}

// ---- the list ----

QCoro::Task<> server_selection_screen::_load_servers()
{
    GameClientSession* client = session();
    // Becomes null if the screen is deleted while the coroutine waits; using members through this
    // would then be invalid.
    QPointer<server_selection_screen> self(this);
    if (client == nullptr || !client->has_account()) {
        // This can run from the constructor, when the screen is not yet in place, so the switch to
        // login waits for the end of the frame. The screen may be deleted before then, in which
        // case nothing happens.
        _clock.defer_to_frame_end([self] {
            if (self) {
                screen_switch::to(GameClientSession::LOGIN_SCENE);
            }
        });
        co_return;
    }
    // While this is set the server list and the entry refuse to start, and a refresh caused by the
    // session cannot enable the enter button.
    _loading = true;
    _enter_button->setEnabled(false);
    _server_button->setEnabled(false);
    _server_button->setIcon(QIcon());
    _server_button->setText(QStringLiteral("正在获取服务器…"));
    QPointer<GameClientSession> guard(client);
    const QJsonObject result = co_await client->fetch_servers();
    // Must come before any member is touched, the flag below included.
    if (!self) {
        co_return;
    }
    _loading = false;
    _server_button->setEnabled(true);
    // On failure the catalog stays empty and the server button is enabled, so the next press
    // reaches _load_servers again through _show_servers. The guard is tested first, because the
    // session is used further down.
    if (!guard || !ApiResult::ok(result)) {
        _server_button->setText(QStringLiteral("获取服务器失败 · 点击重试"));
        tip(ApiResult::message(result));
        co_return;
    }
    _catalog = client->server_catalog;
    // A choice that is in the new list is kept; otherwise the first available server is taken. If
    // there is none, the empty id leaves the screen without a choice.
    if (!_catalog.find_server(client->selected_server_id())) {
        const std::optional<GameServerInfo> first = _catalog.first_available();
        client->select_server(first ? first->server_id : QString());
    }
    _refresh_selected_server();
}

void server_selection_screen::_refresh_selected_server()
{
    GameClientSession* client = session();
    // The id comes from the session and the details from this screen's catalog, so an id missing
    // from the catalog counts as no choice.
    const std::optional<GameServerInfo> chosen =
        client != nullptr ? _catalog.find_server(client->selected_server_id()) : std::nullopt;
    _server_button->setIcon(chosen ? server_labels::state_dot(chosen->status) : QIcon());
    _server_button->setText(chosen
                                ? server_labels::button_text(
                                      QStringLiteral("%1  %2  换服 >").arg(chosen->display_name, chosen->status_text()))
                                : QStringLiteral("暂无服务器  换服 >"));
    // Every condition is worked out again here, so callers change the flags first and then
    // refresh. An empty choice, a closed server, a running fetch or a departure each keep the
    // button disabled.
    _enter_button->setEnabled(chosen && chosen->is_selectable() && !_leaving && !_loading);
}

void server_selection_screen::_show_servers()
{
    // The buttons are mostly disabled at such times, but the flags are what this relies on.
    if (_dialog->shown() || _leaving || _loading) {
        return;
    }
    // An empty catalog means that the fetch failed or returned no servers, so the press fetches
    // again instead of opening an empty dialog.
    if (_catalog.servers.isEmpty()) {
        _load_servers();
        return;
    }
    auto* panel = new GameServerListPanel();
    _dialog->open_content(QStringLiteral("选择服务器"), panel, QString(), true);
    GameClientSession* client = session();
    panel->set_servers(_catalog, client != nullptr ? client->selected_server_id() : QString());
    // The panel reports presses on disabled servers too, so _select_server has to judge the id
    // itself.
    connect(panel, &GameServerListPanel::server_selected, this, &server_selection_screen::_select_server);
}

void server_selection_screen::_select_server(const QString& server_id)
{
    const std::optional<GameServerInfo> server = _catalog.find_server(server_id);
    GameClientSession* client = session();
    // The dialog stays open after the tip, so another server can be picked at once.
    if (!server || !server->is_selectable() || client == nullptr) {
        tip(QStringLiteral("该服务器暂不可进入，请选择其他服务器"));
        return;
    }
    // The caption is not updated here: that is left to the session's server_changed signal,
    // connected in _enter.
    client->select_server(server_id);
    _dialog->close_notice();
}

// ---- account, age notice, back to login ----

void server_selection_screen::_show_account()
{
    // _loading is not tested, so the account dialog, and with it the way back to login, can be
    // opened during a fetch.
    if (_dialog->shown() || _leaving) {
        return;
    }
    auto* panel = new GameAccountPanel();
    _dialog->open_content(QStringLiteral("账号信息"), panel);
    GameClientSession* client = session();
    panel->set_account(client != nullptr ? client->account_name() : QString());
    connect(panel, &GameAccountPanel::return_login_requested, this, &server_selection_screen::_return_to_login);
}

void server_selection_screen::_return_to_login()
{
    if (_leaving) {
        return;
    }
    // Set before logout, so that if logging out changes the server, the refresh finds the flag and
    // leaves the enter button disabled.
    _leaving = true;
    if (GameClientSession* client = session()) {
        client->logout();
    }
    QPointer<server_selection_screen> self(this);
    // A switch can delete this screen, so the pointer is tested before the members below are used.
    // Only a failed switch with the screen still alive goes on to the tip.
    if (screen_switch::to(GameClientSession::LOGIN_SCENE) || !self) {
        return;
    }
    _leaving = false;
    tip(QStringLiteral("返回登录失败，请重试"));
}

void server_selection_screen::_show_age_notice()
{
    // The notice is optional: without one in the settings the press does nothing.
    if (_dialog->shown() || _leaving || !_settings.age_notice) {
        return;
    }
    _dialog->open_notice(_settings.age_notice->title, _settings.age_notice->body);
}

// ---- entering the game ----

QCoro::Task<> server_selection_screen::_enter_game()
{
    // _leaving also stops a second press from starting a second character load.
    if (_dialog->shown() || _leaving || _loading) {
        co_return;
    }
    GameClientSession* client = session();
    // The button's state dates from the last refresh, so the account and the server are checked
    // again against the session as it is now.
    if (client == nullptr || !client->has_account()) {
        tip(QStringLiteral("请先登录"));
        co_return;
    }
    const std::optional<GameServerInfo> chosen = _catalog.find_server(client->selected_server_id());
    if (!chosen || !chosen->is_selectable()) {
        tip(QStringLiteral("请选择可进入的服务器"));
        co_return;
    }
    // Set before the wait, so a server_changed signal arriving meanwhile cannot enable the enter
    // button. The age button stays enabled, but its handler tests the same flag.
    _leaving = true;
    for (QPushButton* button : {_enter_button, _account_button, _server_button}) {
        button->setEnabled(false);
    }
    _enter_button->setText(QStringLiteral("正在加载角色…"));
    QPointer<server_selection_screen> self(this);
    QPointer<GameClientSession> guard(client);
    const QJsonObject result = co_await client->load_selected_character();
    // The screen is checked before its button is touched, and the session below before it is asked
    // about a character.
    if (!self) {
        co_return;
    }
    // Only the text is put back; the buttons stay disabled until _restore_after_entering, as the
    // scene load is still to come.
    _enter_button->setText(ENTER_CAPTION);
    if (!guard || !ApiResult::ok(result)) {
        _restore_after_entering(ApiResult::message(result));
        co_return;
    }
    // An account without a character goes to character creation first.
    const QString destination =
        client->has_character() ? GameClientSession::MAIN_GAME_SCENE : GameClientSession::CHARACTER_CREATION_SCENE;
    // A copy that outlives this screen: a successful load replaces it while the loader runs.
    const SceneLoader load = _load_scene;
    // Stays false when no loader was given, so that case ends in the same message as a failed
    // load.
    bool loaded = false;
    if (load) {
        loaded = co_await load(destination);
    }
    // After a successful load nothing is restored, even if the screen still exists: it stays
    // locked until it is replaced.
    if (self && !loaded) {
        _restore_after_entering(QStringLiteral("无法进入游戏，请重试"));
    }
}

void server_selection_screen::_restore_after_entering(const QString& message)
{
    // Cleared before the refresh, which would otherwise keep the enter button disabled. That
    // button is not enabled directly, because the chosen server may have changed or closed
    // meanwhile.
    _leaving = false;
    _account_button->setEnabled(true);
    _server_button->setEnabled(true);
    _refresh_selected_server();
    tip(message);
}

// ---- margins and drawing ----

void server_selection_screen::_update_safe_area()
{
    // The base margin is handed over together with the size and window, so the result depends on
    // the current size and is worked out again on each resize.
    const QMargins base(BASE_MARGIN, BASE_MARGIN, BASE_MARGIN, BASE_MARGIN);
    const QWindow* window = scaled_widget_host::window_handle_of(this);
    _safe_area->layout()->setContentsMargins(safe_area::margins_of(QSizeF(size()), window, base));
}

void server_selection_screen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _update_safe_area();
}

// The height passed on is a third of the screen but at least 96 + 260 = 356: a height of 1280
// gives 426, while 900 would give 300 and is raised to 356.
void server_selection_screen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The title stands in the upper third, clear of the entry column at the foot.
    login_backdrop::paint(painter, rect(), std::max(height() / 3, TOP_ROW_HEIGHT + 260));
}
