/*
 * Holds the login, the chosen server and the loaded character, and makes the HTTP calls on their
 * behalf. Calls go through _request, which adds the token and passes the reply to _check_reply, so
 * callers receive either data or a failure object. Two counters decide whether an answer still
 * counts: _login_epoch moves when a login ends, _character_epoch when the character is cleared or
 * replaced. The steps build on each other: authenticate or resume_login, then select_server, then
 * load_selected_character or create_character. Character-bound calls are refused until
 * has_character is true.
 */
#include "client/game_client_session.h"

#include "client/patch/patch_fetcher.h"
#include "client/state/game_player_state.h"
#include "client/transport/api_result.h"
#include "client/transport/http_transport.h"
#include "client/transport/network_trust.h"
#include "core/client_config.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/json_key_order.h"
#include "core/log_categories.h"
#include "core/path_segment.h"
#include "core/server_addresses.h"

#include <QJsonArray>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace {

// Set by the first session constructed and cleared by that same object's destructor. A second
// session made meanwhile works, but instance() does not return it.
GameClientSession* global_session = nullptr;

// STALE_SESSION marks an answer for a login or character that is no longer current.
// REFRESH_EXPIRED is both a code expected from the server and the one resume_login gives itself
// when no refresh token is saved.
const QString CLIENT_ERROR = "CLIENT_ERROR";
const QString STALE_SESSION = "STALE_SESSION";
const QString NETWORK_ERROR = "NETWORK_ERROR";
const QString REFRESH_EXPIRED = "REFRESH_EXPIRED";

// Removes one slash at most: "a/" gives "a", and "a//" gives "a/".
QString chop_one_slash(QString text)
{
    if (text.endsWith('/')) {
        text.chop(1);
    }
    return text;
}

// Ids and typed text pass through here before they are joined into a path or query, so that a
// character such as & or / in them does not change the request's structure.
QString encoded(const QString& value)
{
    return json::percent_encode(value);
}

QJsonObject failure(const QString& code, const char* message)
{
    return ApiResult::failure(code, QString::fromUtf8(message));
}

// Stands in for the real reply when the login changed during the wait or the session object is
// gone.
QJsonObject stale_login()
{
    return failure(STALE_SESSION, "当前会话已变更，请重新操作");
}

// The transport takes an origin; a base with a path of its own puts that path before /api/v1.
std::pair<QString, QString> split_base(const QString& base)
{
    // With a base path of /x the second value is "/x", and a call to /servers ends up at
    // /x/api/v1/servers. Query, fragment and user info of the base are dropped.
    const QUrl url(base);
    const QUrl origin =
        url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    return {origin.toString(QUrl::FullyEncoded), url.path(QUrl::FullyEncoded)};
}

// Both tokens must have exactly the expected length. A password login is accepted without a
// refresh token; a resumed one is not, because the token just used has to be replaced by a new
// one.
bool valid_login_reply(const QJsonValue& data, bool needs_refresh_token)
{
    const QJsonObject object = data.toObject();
    return data.isObject() && object.value("account").isObject() &&
           json::text(object, "token").size() == GameClientSession::TOKEN_LENGTH &&
           (!needs_refresh_token || json::text(object, "refresh_token").size() == GameClientSession::TOKEN_LENGTH);
}

}  // namespace

GameClientSession::GameClientSession(GameLoginPreferences preferences, QObject* parent)
    : QObject(parent), login_preferences(std::move(preferences))
{
    if (!global_session) {
        global_session = this;
    }
    // Runs before any request can start, so the first call of this run already uses the moved
    // address.
    _migrate_addresses();
    _check_timer.setObjectName("login_check_timer");
    _check_timer.setInterval(LOGIN_CHECK_INTERVAL_MS);
    connect(&_check_timer, &QTimer::timeout, this, [this] { _check_session(); });
    _check_timer.start();
    // The application installs it on the patch client and the loading overlay.
    new PatchFetcher(this);
}

GameClientSession::~GameClientSession()
{
    if (global_session == this) {
        global_session = nullptr;
    }
}

GameClientSession* GameClientSession::instance()
{
    return global_session;
}

// Settings and saved logins that still name the former API address move to the current one
// for this run; the configuration file itself is left as it is.
void GameClientSession::_migrate_addresses()
{
    const QString former = ClientConfig::text("game/former_api_base_url").trimmed();
    const QString current = ClientConfig::text("game/current_api_base_url").trimmed();
    // Both addresses must be configured, otherwise nothing moves. A setting may end in one slash
    // and still match the former address, while the saved login's scope has to match it exactly.
    // Only the saved login is written back with save().
    if (former.isEmpty() || current.isEmpty()) {
        return;
    }
    for (const QString key : {"game/api_base_url", "game/update_base_url"}) {
        if (chop_one_slash(ClientConfig::text(key)) == former) {
            ClientConfig::set_value(key, current);
        }
    }
    if (login_preferences.api_scope == former) {
        login_preferences.api_scope = current;
        login_preferences.save();
    }
}

QString GameClientSession::api_base_url()
{
    return server_addresses::api_base();
}

bool GameClientSession::is_loopback_http(const QString& base)
{
    static const QRegularExpression loopback("^http://(127\\.0\\.0\\.1|localhost):[0-9]{1,5}$");
    return loopback.match(base).hasMatch();
}

bool GameClientSession::is_permitted_base(const QString& base)
{
    // Plain HTTP is accepted for the local machine alone, since requests carry passwords and
    // bearer tokens.
    return base.startsWith("https://") || is_loopback_http(base);
}

void GameClientSession::set_admin(bool admin)
{
    // The periodic check reports the flag again and again; listeners hear only of real changes.
    if (_is_admin == admin) {
        return;
    }
    _is_admin = admin;
    Q_EMIT permissions_changed();
}

// ---- request envelope ----

http_transport* GameClientSession::_transport_object()
{
    if (!_transport) {
        _transport = new http_transport(this);
    }
    return _transport;
}

QList<QByteArray> GameClientSession::_headers(const QString& token, const QList<QByteArray>& extra) const
{
    QList<QByteArray> headers{
        "Content-Type: application/json",
        "Accept: application/json",
        "X-Client-Build: " + ClientConfig::text("application/config/build", "0").toUtf8(),
    };
    headers << extra;
    // Calls made before login have no token and go out without an Authorization header.
    if (!token.isEmpty()) {
        headers << "Authorization: Bearer " + token.toUtf8();
    }
    return headers;
}

QCoro::Task<QJsonObject> GameClientSession::_request(QString method, QString path, QJsonObject payload,
                                                     QString token_override, QList<QByteArray> extra_headers)
{
    const QString base = api_base_url();
    // Tested on each request, because the base address is read anew each time. Nothing has been
    // sent when this fails.
    if (!is_permitted_base(base)) {
        co_return failure(CLIENT_ERROR, "远程服务器必须配置 HTTPS 地址");
    }
    // The epoch and the token are taken before the wait. Read afterwards, they could belong to a
    // newer login, and an old reply would pass as current. An override serves logout, whose token
    // has already been cleared from the session.
    const quint64 epoch = _login_epoch;
    const QString token = token_override.isEmpty() ? _token : token_override;
    // The payload of anything but a POST is ignored.
    const QByteArray body = method == "POST" ? json::compact(payload) : QByteArray();
    // The test looks at the whole path, query included, so the game endpoint of a character gets
    // its own limit.
    const qint64 limit = path.contains("/game") ? GAME_BODY_LIMIT : BODY_LIMIT;
    const std::optional<TlsOptions> tls =
        base.startsWith("https://") ? std::optional<TlsOptions>(network_trust::options()) : std::nullopt;
    const std::pair<QString, QString> origin_and_prefix = split_base(base);
    const QString full_path = origin_and_prefix.second + "/api/v1" + path;
    const QList<QByteArray> headers = _headers(token, extra_headers);
    QPointer<GameClientSession> self(this);
    // Named, not a temporary of the await expression: the compiler mishandles the lifetime of
    // converted temporaries there.
    const std::function<bool()> still_current = [self, epoch] { return self && self->_login_epoch == epoch; };
    http_transport* transport = _transport_object();
    const TransportResponse response = co_await transport->send(origin_and_prefix.first, full_path, method, headers,
                                                                body, limit, tls, REQUEST_TIMEOUT_MS, still_current);
    // With the session destroyed there is no member left to check the reply against, so the caller
    // gets the stale answer. Callers can therefore treat a vanished session as an ordinary failed
    // result.
    if (!self) {
        co_return stale_login();
    }
    co_return _check_reply(response, epoch, token, path);
}

QJsonObject GameClientSession::_check_reply(const TransportResponse& response, quint64 epoch, const QString& sent_token,
                                            const QString& path)
{
    // This comes before everything else, so a late reply from an earlier login can neither deliver
    // data nor sign out the present one.
    if (epoch != _login_epoch) {
        return stale_login();
    }
    // Told apart from other transport failures because the connection worked and only the size was
    // refused.
    if (response.outcome == TransportOutcome::body_too_large) {
        return failure("RESPONSE_TOO_LARGE", "本次数据超过同步上限，请稍后重试或向管理员反馈");
    }
    if (response.outcome != TransportOutcome::success) {
        return failure(NETWORK_ERROR, "连接服务器失败或请求超时，请稍后重试");
    }
    bool parsed = false;
    const QJsonObject reply = json::parse_object(response.body, &parsed);
    // The body is parsed before the status is looked at. An error page that is not JSON therefore
    // gives CLIENT_ERROR, whatever its status, and SERVER_ERROR is left for a JSON error without a
    // code.
    if (!parsed) {
        return failure(CLIENT_ERROR, "服务器响应无效，请稍后重试");
    }
    if (response.status < 200 || response.status > 299) {
        const QJsonObject error = json::object(reply, "error");
        const QString given_message = json::text(error, "message");
        const QString given_code = json::text(error, "code");
        const QString message =
            given_message.isEmpty() ? QString::fromUtf8("服务暂时不可用，请稍后重试") : given_message;
        const QString code = given_code.isEmpty() ? QString("SERVER_ERROR") : given_code;
        // A 401 ends the session only if it answers the token in use now. Calls without a token
        // and the logout call, which sends one already cleared, do not qualify; nor does the login
        // path, where 401 means the credentials were refused.
        if (response.status == 401 && !_token.isEmpty() && sent_token == _token && !path.startsWith("/auth/login")) {
            _expire_session(message);
        }
        return ApiResult::failure(code, message);
    }
    // A success without a data key is refused, while an explicit null passes and is left to the
    // caller to judge.
    if (!reply.contains("data")) {
        return failure(CLIENT_ERROR, "服务器响应缺少数据");
    }
    // The cost and stat records of the reply are read in the order the server wrote them.
    json_key_order::note(response.body, json_key_order::Keep::recent);
    return ApiResult::success(reply.value("data"));
}

// ---- login lifecycle ----

void GameClientSession::_expire_session(const QString& message)
{
    qCInfo(vt_net) << "login refused by the server, signing out";
    // Automatic login is switched off first, so the next start does not repeat a login the server
    // has refused. end_session then moves the epoch, which makes the other requests still under
    // way come back as stale.
    _report_login_save(login_preferences.stop_automatic_login(), LOGIN_END_NOT_SAVED);
    _startup_login = false;
    end_session();
    Q_EMIT session_expired(message);
    QPointer<GameClientSession> self(this);
    // The change to the login screen waits for the end of the frame, after the handlers of
    // session_expired have run. The guarded pointer covers a session destroyed before that.
    FrameClock::instance().defer_to_frame_end([self] {
        if (self) {
            Q_EMIT self->scene_requested(LOGIN_SCENE);
        }
    });
}

void GameClientSession::end_session()
{
    set_admin(false);
    // Moving the epoch is what cancels the meaning of requests in flight: their replies no longer
    // match in _check_reply. The saved login is not touched here; logout and _expire_session deal
    // with it separately.
    ++_login_epoch;
    _token.clear();
    _account_id.clear();
    _account_name.clear();
    clear_character();
    _selected_server_id.clear();
    server_catalog = GameServerCatalog();
}

bool GameClientSession::has_account() const
{
    return !_token.isEmpty() && !_account_id.isEmpty();
}

bool GameClientSession::take_startup_login(const QString& revision)
{
    // The call uses up the flag even when the saved login turns out to be unfit, so asking again
    // gives false. Logout and an expired session clear it too, which keeps a player who has just
    // left from being logged straight back in.
    const bool first = _startup_login;
    _startup_login = false;
    return first && login_preferences.can_auto_login(revision, api_base_url());
}

// The saved login keeps the newest refresh token the server gave; a failed write does not undo
// the login, and is reported.
void GameClientSession::_take_login(const QJsonObject& data)
{
    // Expects data that valid_login_reply has accepted. The token and account are in place before
    // set_admin emits its signal, so a listener already sees the new login.
    const QJsonObject account = json::object(data, "account");
    _token = json::text(data, "token");
    _account_id = json::text(account, "id");
    _account_name = json::text(account, "username");
    set_admin(json::boolean(account, "admin"));
    _report_login_save(
        login_preferences.remember_session(_account_name, json::text(data, "refresh_token"), api_base_url()),
        LOGIN_NOT_SAVED);
}

// The server gives a new refresh token with each login: a login not kept leaves a spent one for
// the next start to try, and an end not kept leaves automatic login on.
void GameClientSession::_report_login_save(GameLoginPreferences::SaveError error, const char* message)
{
    // The error goes to the log as a number and to the player as the given message; the login
    // state in memory stays as it is.
    if (error != GameLoginPreferences::SaveError::none) {
        qCWarning(vt_net) << "the saved login could not be written:" << int(error);
        Q_EMIT login_save_failed(QString::fromUtf8(message));
    }
}

QCoro::Task<QJsonObject> GameClientSession::authenticate(QString username, QString password, bool registering)
{
    // The old session ends before the request, so a failed login leaves the player logged out and
    // not in the former account. It also moves the epoch first, which lets this request's own
    // reply count as current.
    end_session();
    QJsonObject credentials;
    credentials.insert("username", username);
    credentials.insert("password", password);
    const QJsonObject result = co_await _request("POST", registering ? "/auth/register" : "/auth/login", credentials);
    if (!ApiResult::ok(result)) {
        co_return result;
    }
    const QJsonValue data = ApiResult::data(result);
    // Registering does not log in. The reply is checked for an id and a username and handed back,
    // with the session still without a token.
    if (registering) {
        const QJsonObject account = data.toObject();
        const bool valid =
            data.isObject() && !json::text(account, "id").isEmpty() && !json::text(account, "username").isEmpty();
        co_return valid ? result : failure(CLIENT_ERROR, "注册响应无效");
    }
    if (!valid_login_reply(data, false)) {
        co_return failure(CLIENT_ERROR, "登录响应无效");
    }
    _take_login(data.toObject());
    co_return result;
}

QCoro::Task<QJsonObject> GameClientSession::resume_login()
{
    // Copied before the wait, and tested before end_session, so a call without a saved token
    // leaves the present session alone.
    const QString refresh_token = login_preferences.refresh_token;
    if (refresh_token.isEmpty()) {
        co_return failure(REFRESH_EXPIRED, "请重新输入密码");
    }
    end_session();
    QJsonObject body;
    body.insert("refresh_token", refresh_token);
    const QJsonObject result = co_await _request("POST", "/auth/refresh", body);
    if (!ApiResult::ok(result)) {
        // Only the server's word that the token has expired gives up the saved login. After a
        // network failure it is kept, and the next attempt can use it again.
        if (ApiResult::code(result) == REFRESH_EXPIRED) {
            _report_login_save(login_preferences.stop_automatic_login(true), LOGIN_END_NOT_SAVED);
        }
        co_return result;
    }
    const QJsonValue data = ApiResult::data(result);
    if (!valid_login_reply(data, true)) {
        co_return failure(CLIENT_ERROR, "自动登录响应无效");
    }
    _take_login(data.toObject());
    co_return result;
}

QCoro::Task<void> GameClientSession::logout()
{
    _report_login_save(login_preferences.stop_automatic_login(), LOGIN_END_NOT_SAVED);
    _startup_login = false;
    // Kept aside because end_session wipes it and the server still has to be told which login to
    // end. The player is logged out locally before the request, so a slow or failed call changes
    // nothing for them. The request starts after the epoch has moved, so its reply is not stale.
    const QString previous_token = _token;
    end_session();
    if (!previous_token.isEmpty()) {
        co_await _request("POST", "/auth/logout", QJsonObject(), previous_token);
    }
}

QCoro::Task<void> GameClientSession::_check_session()
{
    // A timer tick is skipped while nobody is logged in or while the previous check is still
    // waiting, so slow replies do not pile up.
    if (!has_account() || _check_in_flight) {
        co_return;
    }
    _check_in_flight = true;
    QPointer<GameClientSession> self(this);
    const QJsonObject result = co_await _request("GET", "/auth/me");
    if (!self) {
        co_return;
    }
    // Cleared before the result is judged, so a failed check does not block the next one. A
    // refused token needs no handling here, as _check_reply has already ended the session.
    _check_in_flight = false;
    const QJsonValue data = ApiResult::data(result);
    // Anything but an object leaves the flag as it is.
    if (ApiResult::ok(result) && data.isObject()) {
        set_admin(json::boolean(data.toObject(), "admin"));
    }
}

// ---- servers and characters ----

QCoro::Task<QJsonObject> GameClientSession::fetch_servers()
{
    const QJsonObject result = co_await _request("GET", "/servers");
    if (!ApiResult::ok(result)) {
        co_return result;
    }
    if (!ApiResult::data(result).isArray()) {
        co_return failure(CLIENT_ERROR, "服务器列表无效");
    }
    // The catalogue is replaced only by a valid list; a failure keeps the one already loaded.
    server_catalog = GameServerCatalog::from_server_list(ApiResult::data(result).toArray());
    co_return result;
}

void GameClientSession::select_server(const QString& server_id)
{
    // Choosing the same server again keeps the loaded character and its draft. A different one
    // clears them before the id changes, so an old snapshot is never paired with the new server.
    if (server_id == _selected_server_id) {
        return;
    }
    clear_character();
    _selected_server_id = server_id;
    Q_EMIT server_changed(server_id);
}

QCoro::Task<QJsonObject> GameClientSession::load_selected_character()
{
    // The server the question was asked for. Changing servers does not move the login epoch, so
    // _request would let the old list through; the comparison after each wait catches it.
    const QString server_id = _selected_server_id;
    QPointer<GameClientSession> self(this);
    const QJsonObject list = co_await _request("GET", "/characters?server_id=" + encoded(server_id));
    if (!self || !ApiResult::ok(list)) {
        co_return list;
    }
    if (_selected_server_id != server_id || !ApiResult::data(list).isArray()) {
        co_return failure(CLIENT_ERROR, "选服状态已变化，请重新进入");
    }
    clear_character();
    const QJsonArray characters = ApiResult::data(list).toArray();
    // An account without a character here is a success that leaves has_character false, which is
    // how a caller can tell that one must be created.
    if (characters.isEmpty()) {
        co_return list;
    }
    if (!characters.first().isObject()) {
        co_return failure(CLIENT_ERROR, "角色数据无效");
    }
    // Only the first character of the list is used, and its full snapshot takes a second request.
    const QString character_id = json::text(characters.first().toObject(), "id");
    const QJsonObject snapshot = co_await _request("GET", "/characters/" + encoded(character_id) + "/snapshot");
    if (!self || !ApiResult::ok(snapshot)) {
        co_return snapshot;
    }
    if (_selected_server_id != server_id || !_apply_character(ApiResult::data(snapshot))) {
        co_return failure(CLIENT_ERROR, "角色快照无效，请重新进入");
    }
    co_return snapshot;
}

QCoro::Task<QJsonObject> GameClientSession::create_character(QString appearance, QString character_name)
{
    if (!has_account() || _selected_server_id.isEmpty()) {
        co_return failure(CLIENT_ERROR, "请先登录并选择服务器");
    }
    QJsonObject input;
    // The comparison below is made before request_id is inserted, so the remembered input holds
    // only what the player chose. The name is trimmed first: "Ann" and "Ann " count as the same
    // input and share an id, while another name, appearance or server gets a new one.
    input.insert("server_id", _selected_server_id);
    input.insert("name", character_name.trimmed());
    input.insert("appearance_id", appearance);
    // The same input after a failure repeats its request id, so the server can tell a retry
    // from a second character.
    if (input != _last_creation_input) {
        _last_creation_input = input;
        _creation_request_id = json::random_hex(16);
    }
    input.insert("request_id", _creation_request_id);
    QPointer<GameClientSession> self(this);
    const QJsonObject result = co_await _request("POST", "/characters", input);
    if (!self || !ApiResult::ok(result)) {
        co_return result;
    }
    // This also catches a server change during the wait, because the snapshot must name the server
    // selected now.
    if (!_apply_character(ApiResult::data(result))) {
        co_return failure(CLIENT_ERROR, "角色快照无效，请返回选服重试");
    }
    co_return result;
}

bool GameClientSession::_apply_character(const QJsonValue& value)
{
    const QJsonObject snapshot = value.toObject();
    // The checks come before any change, so a refused snapshot leaves the current character as it
    // was. Both attributes and currencies must be objects, and the server id must equal the
    // selected one.
    const bool valid = value.isObject() && !json::text(snapshot, "id").isEmpty() &&
                       json::text(snapshot, "server_id") == _selected_server_id &&
                       snapshot.value("attributes").isObject() && snapshot.value("currencies").isObject();
    if (!valid) {
        return false;
    }
    // The new epoch changes character_context even when the same character is loaded again, so
    // replies from before the reload are dropped. Resetting the main state makes get_main_state
    // build a new one from this snapshot.
    ++_character_epoch;
    character_snapshot = snapshot;
    _main_state.reset();
    return true;
}

void GameClientSession::remember_character_draft(const QString& appearance, const QString& character_name)
{
    character_draft_appearance = appearance;
    character_draft_name = character_name;
}

void GameClientSession::clear_character()
{
    // The sync cache belongs to one character and goes with it. Forgetting the last creation input
    // means a later attempt, even with the same name, gets a new request id.
    _game_sync.clear();
    ++_character_epoch;
    character_draft_appearance.clear();
    character_draft_name.clear();
    character_snapshot = QJsonObject();
    _main_state.reset();
    _last_creation_input = QJsonObject();
    _creation_request_id.clear();
}

bool GameClientSession::has_character() const
{
    // A snapshot counts only while the account is logged in and its server is still the selected
    // one.
    return has_account() && !character_snapshot.isEmpty() &&
           json::text(character_snapshot, "server_id") == _selected_server_id;
}

std::shared_ptr<GamePlayerState> GameClientSession::get_main_state()
{
    if (!has_character()) {
        return nullptr;
    }
    // Built on first use and then shared, so callers work on the same state until the character is
    // replaced or cleared. Someone still holding the old pointer keeps the old object.
    if (!_main_state) {
        _main_state = std::make_shared<GamePlayerState>(character_snapshot);
    }
    return _main_state;
}

WorldSocketHandshake::Error GameClientSession::connect_world_socket(QWebSocket& socket)
{
    // Answered here without opening the socket, as the handshake needs both a token and a
    // character id.
    if (!has_character()) {
        return WorldSocketHandshake::Error::unauthorized;
    }
    return WorldSocketHandshake::open(socket, api_base_url(), _token, character_id());
}

QString GameClientSession::character_context() const
{
    // With login epoch 2, character epoch 5, account a and character c this gives "2:5:a:c".
    // Callers compare the text from before a wait with the text after it; any difference means the
    // answer is for someone else.
    return QString("%1:%2:%3:%4")
        .arg(QString::number(_login_epoch), QString::number(_character_epoch), _account_id,
             json::text(character_snapshot, "id"));
}

QString GameClientSession::character_id() const
{
    return json::text(character_snapshot, "id");
}

// ---- game endpoint ----

QCoro::Task<GameRequestResult> GameClientSession::game_request(QJsonObject action, QJsonObject market_filter,
                                                               bool include_market, bool include_receipts)
{
    if (!has_character()) {
        co_return GameRequestResult{failure(CLIENT_ERROR, "请先进入角色"), {}, std::nullopt};
    }
    // An empty action is a plain read; anything else is posted as the body.
    const QString method = action.isEmpty() ? QStringLiteral("GET") : QStringLiteral("POST");
    const QString path =
        _character_path("/game") + GameSyncCache::game_query(action, market_filter, include_market, include_receipts);
    // The ticket is taken before the request and fixes the context and the hashes that go out as
    // headers. finish gets the same ticket back, so the reply is matched with the state it was
    // asked against.
    const GameSyncCache::Ticket ticket = _game_sync.begin(character_context());
    QPointer<GameClientSession> self(this);
    // Named, not temporaries of the await expression (see _request).
    const QString current_token;
    const QList<QByteArray> sync_headers = GameSyncCache::sync_headers(ticket.base_hashes);
    const QJsonObject result = co_await _request(method, path, action, current_token, sync_headers);
    if (!self || !ApiResult::ok(result)) {
        co_return GameRequestResult{result, {}, std::nullopt};
    }
    // _request notices a changed login but not a changed character, so the context is compared
    // here before the reply reaches the cache.
    if (character_context() != ticket.context) {
        co_return GameRequestResult{failure(STALE_SESSION, "角色已切换"), {}, std::nullopt};
    }
    co_return _game_sync.finish(ticket, result);
}

// ---- character-bound and administrator calls ----

QString GameClientSession::_character_path(const QString& suffix) const
{
    return "/characters/" + encoded(json::text(character_snapshot, "id")) + suffix;
}

// Guarded by the character context: a reply for a character that is no longer the current
// one is dropped.
QCoro::Task<QJsonObject> GameClientSession::_character_call(QString method, QString suffix, QJsonObject payload)
{
    if (!has_character()) {
        co_return failure(CLIENT_ERROR, "请先进入角色");
    }
    // The path is built from the character loaded now, and the context remembers which one that
    // was for the check after the wait.
    const QString context = character_context();
    QPointer<GameClientSession> self(this);
    const QJsonObject result = co_await _request(method, _character_path(suffix), payload);
    // A result that is already stale keeps its own message: a changed login alters the context as
    // well, and would otherwise be reported as a change of character.
    if (self && ApiResult::code(result) != STALE_SESSION && character_context() != context) {
        co_return failure(STALE_SESSION, "角色已切换");
    }
    co_return result;
}

QCoro::Task<QJsonObject> GameClientSession::leaderboard_request(QString category, int page)
{
    if (!has_character()) {
        co_return failure(CLIENT_ERROR, "请先进入角色");
    }
    // Calls _request directly, so the reply is checked against the login and not against the
    // character context.
    co_return co_await _request(
        "GET", _character_path("/leaderboards") + "?category=" + encoded(category) + "&page=" + QString::number(page));
}

QCoro::Task<QJsonObject> GameClientSession::mail_request(QString mail_id, int page_index, int filter_index)
{
    // An empty id asks for the list and is allowed; any other must be a single path segment before
    // it goes into the address. Id m1 with page 0 and filter 2 gives /mail/m1?page=0&filter=2.
    if (!mail_id.isEmpty() && !path_segment::is_single(mail_id)) {
        co_return failure(CLIENT_ERROR, "邮件已失效，请刷新后重试");
    }
    const QString item = mail_id.isEmpty() ? QString() : "/" + encoded(mail_id);
    co_return co_await _character_call(
        "GET", "/mail" + item + "?page=" + QString::number(page_index) + "&filter=" + QString::number(filter_index));
}

QCoro::Task<QJsonObject> GameClientSession::sect_detail()
{
    co_return co_await _character_call("GET", "/sect");
}

QCoro::Task<QJsonObject> GameClientSession::sect_list(QString query, int page_index)
{
    // A negative page is sent as page 0.
    co_return co_await _character_call(
        "GET", "/sects?query=" + encoded(query) + "&page=" + QString::number(std::max(0, page_index)));
}

QCoro::Task<QJsonObject> GameClientSession::sect_action(QJsonObject payload)
{
    co_return co_await _character_call("POST", "/sect", payload);
}

// Only screens of a loaded character ask for profiles; without one the path would name nobody.
QCoro::Task<QJsonObject> GameClientSession::public_profile(QString target)
{
    if (!has_character()) {
        co_return failure(CLIENT_ERROR, "请先进入角色");
    }
    // The target comes from outside this class, so it is held to one path segment and cannot point
    // the request at another endpoint.
    if (!path_segment::is_single(target)) {
        co_return failure(CLIENT_ERROR, "玩家信息已失效，请刷新聊天后重试");
    }
    co_return co_await _request("GET", _character_path("/profile/" + encoded(target)));
}

QCoro::Task<QJsonObject> GameClientSession::admin_catalog()
{
    // The administrator calls do not test is_admin first; a refusal comes back from the server as
    // a failure result like any other. They need no loaded character either.
    co_return co_await _request("GET", "/admin/catalog");
}

QCoro::Task<QJsonObject> GameClientSession::admin_action(QJsonObject payload)
{
    co_return co_await _request("POST", "/admin/actions", payload);
}

QCoro::Task<QJsonObject> GameClientSession::admin_players(QString query)
{
    // The search covers the server selected at the moment of the call, and the typed query is
    // encoded like the id.
    co_return co_await _request(
        "GET", "/admin/players?server_id=" + encoded(_selected_server_id) + "&query=" + encoded(query));
}

QCoro::Task<QJsonObject> GameClientSession::admin_target(QString name)
{
    co_return co_await _request("GET",
                                "/admin/target?server_id=" + encoded(_selected_server_id) + "&name=" + encoded(name));
}

QCoro::Task<QJsonObject> GameClientSession::admin_history()
{
    co_return co_await _request("GET", "/admin/history");
}
