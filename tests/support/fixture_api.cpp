/*
 * Answers the client's account, server and character requests from tables held in memory. Each
 * route is wrapped by _install, which first serves a scripted failure if one is queued for that
 * method and path and otherwise calls the handler. Handlers turn the bearer token into an account
 * id through _tokens, where an empty id means not signed in, and reply through data_reply or
 * error_reply. Changes to accounts, refresh tokens and characters end in _save_state, which writes
 * them out once keep_state_in has named a file; that call also loads what the file already holds.
 */
#include "support/fixture_api.h"

#include "core/json_helpers.h"
#include "support/fixture_server.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QSaveFile>
#include <QUrl>
#include <QUrlQuery>

namespace {

QString bearer_token(const QHttpServerRequest& request)
{
    for (const auto& [name, value] : request.headers()) {
        if (name.compare("authorization", Qt::CaseInsensitive) == 0 && value.startsWith("Bearer ")) {
            // "Bearer " is 7 characters long, so the token starts at index 7. The header name
            // matches in any case, the scheme only as written.
            return QString::fromUtf8(value.mid(7));
        }
    }
    return {};
}

QString query_value(const QHttpServerRequest& request, const QString& key)
{
    return QUrlQuery(request.url()).queryItemValue(key, QUrl::FullyDecoded);
}

// Path segments after /api/v1, each percent-decoded, so an encoded "/" stays inside its segment.
QStringList segments(const QHttpServerRequest& request)
{
    // The path is split while still encoded and each part decoded afterwards; the other order
    // would break an id holding "%2F" in two. "/characters/chr-2/snapshot" after the prefix gives
    // characters, chr-2, snapshot, the empty part before the first slash being dropped.
    QStringList parts =
        request.url().path(QUrl::FullyEncoded).mid(int(strlen(FixtureApi::PREFIX))).split('/', Qt::SkipEmptyParts);
    for (QString& part : parts) {
        part = QUrl::fromPercentEncoding(part.toUtf8());
    }
    return parts;
}

// Used for storing a password and for checking one at login, so both sides hash the same UTF-8
// bytes and the plain text is not kept in the account.
QString sha256_hex(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QJsonObject string_map_json(const QHash<QString, QString>& map)
{
    QJsonObject object;
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
        object.insert(entry.key(), entry.value());
    }
    return object;
}

// The inverse of string_map_json; a value that is not a string becomes an empty one.
QHash<QString, QString> string_map(const QJsonObject& object)
{
    QHash<QString, QString> map;
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        map.insert(entry.key(), entry.value().toString());
    }
    return map;
}

QHttpServerResponse unauthorized()
{
    return FixtureApi::error_reply(401, "UNAUTHORIZED", QString::fromUtf8("登录已失效，请重新登录"));
}

// Builds the reply for one queued failure. The cases differ in what the client can still read: an
// error object with a code, a status without that object, a body that is no JSON, or JSON lacking
// "data".
QHttpServerResponse scripted(FixtureApi::Failure failure)
{
    switch (failure) {
        case FixtureApi::Failure::unauthorized:
            return unauthorized();
        case FixtureApi::Failure::server_error:
            return FixtureApi::error_reply(500, "INTERNAL_ERROR", QString::fromUtf8("服务器内部错误"));
        case FixtureApi::Failure::bare_server_error:
            return FixtureServer::json_response({{"ok", false}}, 500);
        case FixtureApi::Failure::not_json:
            return QHttpServerResponse("text/html", "<html>bad gateway</html>");
        case FixtureApi::Failure::without_data:
            return FixtureServer::json_response({{"ok", true}});
        case FixtureApi::Failure::oversize:
            // Leaves the switch for the return below it, which wraps OVERSIZE_BYTES characters in
            // an otherwise well-formed data reply.
            break;
    }
    return FixtureApi::data_reply(QString(FixtureApi::OVERSIZE_BYTES, 'x'));
}

}  // namespace

// Registers the routes on the server. Their handlers keep a plain pointer to this object, so it
// has to be alive whenever the server dispatches a request to them.
FixtureApi::FixtureApi(FixtureServer& server, QObject* parent) : QObject(parent), _server(server)
{
    _install("POST", "/auth/register", &FixtureApi::_register);
    _install("POST", "/auth/login", &FixtureApi::_login);
    _install("POST", "/auth/refresh", &FixtureApi::_refresh);
    _install("POST", "/auth/logout", &FixtureApi::_logout);
    _install("GET", "/auth/me", &FixtureApi::_me);
    _install("GET", "/servers", &FixtureApi::_servers);
    _install("GET", "/characters", &FixtureApi::_characters);
    _install("POST", "/characters", &FixtureApi::_create_character);
    // Catch-alls never shadow other routes (the game endpoint of a character, the world stream);
    // through the last two every other path under the prefix can still be scripted to fail.
    _install("GET", "/characters/*", &FixtureApi::_character_item, true);
    _install("GET", "/*", &FixtureApi::_not_found, true);
    _install("POST", "/*", &FixtureApi::_not_found, true);
}

void FixtureApi::_install(const QString& method, const QString& path, Handler handler, bool fallback)
{
    FixtureServer::Handler wrapped = [this, method, handler](const QHttpServerRequest& request) {
        // The key is the method and the path without prefix or query: a request for the character
        // list of any server has the key "GET /characters".
        const QString key = method + " " + request.url().path().mid(int(strlen(PREFIX)));
        QList<Failure>& queued = _failures[key];
        if (!queued.isEmpty()) {
            // The failure is used up and the handler skipped, so a request scripted to fail
            // changes no account, token or character.
            return scripted(queued.takeFirst());
        }
        return (this->*handler)(request);
    };
    if (fallback) {
        _server.route_fallback(method, PREFIX + path, std::move(wrapped));
    } else {
        _server.route(method, PREFIX + path, std::move(wrapped));
    }
}

QString FixtureApi::add_account(const QString& username, const QString& password, bool admin)
{
    // Accounts and characters draw from the same counter: an account made as acc-1 is followed by
    // a character chr-2.
    const QString id = QString("acc-%1").arg(_next_id++);
    _accounts.insert(id, Account{id, username, sha256_hex(password), admin});
    _save_state();
    return id;
}

void FixtureApi::set_admin(const QString& account_id, bool admin)
{
    _accounts[account_id].admin = admin;
    _save_state();
}

bool FixtureApi::keep_state_in(const QString& path)
{
    // Set before anything else, since _save_state does nothing without a path and a missing file
    // is created here from the current state.
    _state_path = path;
    QFile file(path);
    if (!file.exists()) {
        return _save_state();
    }
    bool parsed = false;
    const QJsonObject state =
        file.open(QIODevice::ReadOnly) ? json::parse_object(file.readAll(), &parsed) : QJsonObject();
    // An unreadable or unparsable file leaves the tables in memory as they were.
    if (!parsed) {
        return false;
    }
    _restore(state);
    return true;
}

// Access tokens are left out: a restarted server has forgotten them, and the client refreshes.
QJsonObject FixtureApi::_state() const
{
    QJsonArray accounts;
    for (const Account& account : _accounts) {
        accounts << QJsonObject{{"id", account.id},
                                {"username", account.username},
                                {"password_sha256", account.password_sha256},
                                {"admin", account.admin}};
    }
    QJsonArray characters;
    for (auto entry = _characters_by_id.cbegin(); entry != _characters_by_id.cend(); ++entry) {
        // The snapshot does not name its account, so the owner is stored beside it and _restore
        // can fill _owners again.
        characters << QJsonObject{{"owner", _owners.value(entry.key())}, {"snapshot", entry.value()}};
    }
    return {{"next_id", _next_id},
            {"accounts", accounts},
            {"refresh_tokens", string_map_json(_refresh_tokens)},
            {"characters", characters},
            {"created_by_request", string_map_json(_created_by_request)}};
}

// Replaces the saved tables instead of merging into them. The access tokens and the server list
// are not part of the state and stay untouched.
void FixtureApi::_restore(const QJsonObject& state)
{
    // The counter goes on from its saved value; starting over would hand out ids that restored
    // accounts and characters already have.
    _next_id = static_cast<int>(json::integer(state, "next_id", 1));
    _accounts.clear();
    for (const QJsonValue& value : json::array(state, "accounts")) {
        const QJsonObject account = value.toObject();
        const QString id = json::text(account, "id");
        _accounts.insert(id, Account{id, json::text(account, "username"), json::text(account, "password_sha256"),
                                     json::boolean(account, "admin")});
    }
    _refresh_tokens = string_map(json::object(state, "refresh_tokens"));
    _characters_by_id.clear();
    _owners.clear();
    for (const QJsonValue& value : json::array(state, "characters")) {
        const QJsonObject character = json::object(value.toObject(), "snapshot");
        // Characters are keyed by the id inside their snapshot, and _owners uses the same key; the
        // handlers look up both tables by it.
        _characters_by_id.insert(json::text(character, "id"), character);
        _owners.insert(json::text(character, "id"), json::text(value.toObject(), "owner"));
    }
    _created_by_request = string_map(json::object(state, "created_by_request"));
}

bool FixtureApi::_save_state() const
{
    // Without a file there is nothing to keep, which counts as success.
    if (_state_path.isEmpty()) {
        return true;
    }
    // QSaveFile writes to a temporary file and replaces the real one on commit, so a failed write
    // leaves the previous state in place.
    QSaveFile file(_state_path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // It holds refresh tokens.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(_state()).toJson());
    return file.commit();
}

// Not written to the state file, so the list has to be set again for each new fixture.
void FixtureApi::set_servers(const QJsonArray& servers)
{
    _server_list = servers;
}

QJsonObject FixtureApi::add_character(const QString& account_id, const QString& server_id, const QJsonObject& extra)
{
    // The extra fields are laid over the default snapshot: a "name" among them replaces "hero",
    // and a field not given keeps its default.
    QJsonObject character = snapshot(QString("chr-%1").arg(_next_id++), server_id, "hero");
    for (auto entry = extra.begin(); entry != extra.end(); ++entry) {
        character.insert(entry.key(), entry.value());
    }
    // Read back from the merged object, as the extra fields may have replaced the generated id.
    const QString id = json::text(character, "id");
    _characters_by_id.insert(id, character);
    _owners.insert(id, account_id);
    _save_state();
    return character;
}

// Adds to what is already queued, oldest first. The path is given without the prefix: with "GET",
// "/servers" and count 2 the next two requests fail and the third reaches _servers.
void FixtureApi::fail_next(const QString& method, const QString& path, Failure failure, int count)
{
    for (int index = 0; index < count; ++index) {
        _failures[method + " " + path] << failure;
    }
}

QString FixtureApi::refresh_token_of(const QString& account_id) const
{
    // The table maps token to account, so finding an account's token means searching the values;
    // an account without one gives an empty string.
    for (auto entry = _refresh_tokens.cbegin(); entry != _refresh_tokens.cend(); ++entry) {
        if (entry.value() == account_id) {
            return entry.key();
        }
    }
    return {};
}

QJsonObject FixtureApi::snapshot(const QString& id, const QString& server_id, const QString& name)
{
    return QJsonObject{
        {"id", id},
        {"server_id", server_id},
        {"name", name},
        {"appearance_id", "azure"},
        {"realm", QString::fromUtf8("凡人")},
        {"power", 10},
        {"attributes", QJsonObject{{"hp", 100}, {"attack", 12}}},
        {"currencies", QJsonObject{{"spirit_stone", 0}}},
        {"inventory", QJsonObject{{"capacity", 40}, {"items", QJsonArray()}}},
        {"equipment", QJsonObject()},
        {"skills", QJsonObject()},
    };
}

QHttpServerResponse FixtureApi::error_reply(int status, const QString& code, const QString& message)
{
    return FixtureServer::json_response({{"error", QJsonObject{{"code", code}, {"message", message}}}}, status);
}

QHttpServerResponse FixtureApi::data_reply(const QJsonValue& data)
{
    return FixtureServer::json_response({{"data", data}});
}

// A missing header and an unknown token both give an empty id, which the handlers answer with
// unauthorized().
QString FixtureApi::_account_of(const QHttpServerRequest& request) const
{
    return _tokens.value(bearer_token(request));
}

// The password hash stays out of what the client is sent.
QJsonObject FixtureApi::_account_json(const QString& account_id) const
{
    const Account account = _accounts.value(account_id);
    return {{"id", account.id}, {"username", account.username}, {"admin", account.admin}};
}

QJsonObject FixtureApi::_issue_tokens(const QString& account_id)
{
    const QString token = json::random_hex(32);
    const QString refresh = json::random_hex(32);
    _tokens.insert(token, account_id);
    _refresh_tokens.insert(refresh, account_id);
    // Only the refresh token reaches the file. In _refresh this save also records that the old
    // token is gone, as it was taken out before.
    _save_state();
    return {{"token", token}, {"refresh_token", refresh}, {"account", _account_json(account_id)}};
}

QHttpServerResponse FixtureApi::_not_found(const QHttpServerRequest&)
{
    return error_reply(404, "NOT_FOUND", QString::fromUtf8("接口不存在"));
}

QHttpServerResponse FixtureApi::_register(const QHttpServerRequest& request)
{
    const QJsonObject body = json::parse_object(request.body());
    const QString username = json::text(body, "username");
    if (username.isEmpty() || json::text(body, "password").isEmpty()) {
        return error_reply(400, "INVALID_INPUT", QString::fromUtf8("请输入账号和密码"));
    }
    // Names are compared exactly, so two that differ in case are two accounts.
    for (const Account& account : _accounts) {
        if (account.username == username) {
            return error_reply(409, "USERNAME_TAKEN", QString::fromUtf8("账号已存在"));
        }
    }
    const QString id = add_account(username, json::text(body, "password"));
    // Registering issues no tokens; the client has to log in afterwards.
    return data_reply(QJsonObject{{"id", id}, {"username", username}});
}

QHttpServerResponse FixtureApi::_login(const QHttpServerRequest& request)
{
    const QJsonObject body = json::parse_object(request.body());
    for (const Account& account : _accounts) {
        if (account.username == json::text(body, "username") &&
            account.password_sha256 == sha256_hex(json::text(body, "password"))) {
            return data_reply(_issue_tokens(account.id));
        }
    }
    // An unknown name and a wrong password give the same answer.
    return error_reply(401, "INVALID_CREDENTIALS", QString::fromUtf8("账号或密码错误"));
}

// Refresh tokens are single use: the old one is spent, a new pair is issued.
QHttpServerResponse FixtureApi::_refresh(const QHttpServerRequest& request)
{
    const QString refresh = json::text(json::parse_object(request.body()), "refresh_token");
    // take() looks up and removes in one step, so a second use of the same token finds nothing and
    // gets the 401. Access tokens issued earlier stay valid.
    const QString account_id = _refresh_tokens.take(refresh);
    if (account_id.isEmpty()) {
        return error_reply(401, "REFRESH_EXPIRED", QString::fromUtf8("登录已过期，请重新输入密码"));
    }
    return data_reply(_issue_tokens(account_id));
}

QHttpServerResponse FixtureApi::_logout(const QHttpServerRequest& request)
{
    // The access token is removed by the lookup itself, so logging out twice with it gives a 401
    // the second time.
    const QString account_id = _tokens.take(bearer_token(request));
    if (account_id.isEmpty()) {
        return unauthorized();
    }
    _refresh_tokens.remove(refresh_token_of(account_id));
    _save_state();
    return data_reply(QJsonObject());
}

QHttpServerResponse FixtureApi::_me(const QHttpServerRequest& request)
{
    const QString account_id = _account_of(request);
    return account_id.isEmpty() ? unauthorized() : data_reply(_account_json(account_id));
}

QHttpServerResponse FixtureApi::_servers(const QHttpServerRequest& request)
{
    return _account_of(request).isEmpty() ? unauthorized() : data_reply(_server_list);
}

QHttpServerResponse FixtureApi::_characters(const QHttpServerRequest& request)
{
    const QString account_id = _account_of(request);
    if (account_id.isEmpty()) {
        return unauthorized();
    }
    const QString server_id = query_value(request, "server_id");
    QJsonArray list;
    for (const QJsonObject& character : std::as_const(_characters_by_id)) {
        const QString id = json::text(character, "id");
        // Only the caller's own characters on the asked server are listed, as short entries; the
        // full snapshot comes from _character_item.
        if (_owners.value(id) == account_id && json::text(character, "server_id") == server_id) {
            list << QJsonObject{{"id", id}, {"name", character.value("name")}, {"server_id", server_id}};
        }
    }
    return data_reply(list);
}

QHttpServerResponse FixtureApi::_character_item(const QHttpServerRequest& request)
{
    const QString account_id = _account_of(request);
    if (account_id.isEmpty()) {
        return unauthorized();
    }
    const QStringList parts = segments(request);
    // value() gives an empty string past the end, so a short path can be read here before its size
    // is checked.
    const QString id = parts.value(1);
    // Exactly three parts are accepted, the last being "snapshot". Another account's character
    // gets the same 404 as one that does not exist.
    if (parts.size() != 3 || parts.value(2) != "snapshot" || _owners.value(id) != account_id) {
        return error_reply(404, "CHARACTER_NOT_FOUND", QString::fromUtf8("角色不存在"));
    }
    return data_reply(_characters_by_id.value(id));
}

// A repeated request id answers with the character it made the first time.
QHttpServerResponse FixtureApi::_create_character(const QHttpServerRequest& request)
{
    const QString account_id = _account_of(request);
    if (account_id.isEmpty()) {
        return unauthorized();
    }
    const QJsonObject body = json::parse_object(request.body());
    const QString request_id = json::text(body, "request_id");
    // Noted before the repeat check, so a retried request shows up here each time it reaches this
    // handler.
    _creation_request_ids << request_id;
    // Checked ahead of the name, so a repeat is answered from the first result whatever else its
    // body holds.
    if (_created_by_request.contains(request_id)) {
        return data_reply(_characters_by_id.value(_created_by_request.value(request_id)));
    }
    if (json::text(body, "name").isEmpty()) {
        return error_reply(400, "INVALID_NAME", QString::fromUtf8("请输入角色名"));
    }
    const QJsonObject character =
        add_character(account_id, json::text(body, "server_id"),
                      {{"name", body.value("name")}, {"appearance_id", body.value("appearance_id")}});
    _created_by_request.insert(request_id, json::text(character, "id"));
    // add_character has saved already, but before this request id was entered; without a second
    // save a restarted fixture would make another character for a retry.
    _save_state();
    return data_reply(character);
}
