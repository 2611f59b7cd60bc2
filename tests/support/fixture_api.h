#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QStringList>

class FixtureServer;
class QHttpServerRequest;
class QHttpServerResponse;

// A stateful stand-in for the API server under /api/v1 on a FixtureServer: accounts with
// 64-character access and refresh tokens, the server list, characters with their snapshots,
// character creation that remembers request ids, and scripted failures. Routes that a test adds
// to the server afterwards win over these, so a test can replace any single endpoint; its
// catch-alls never shadow another route, whenever that is added.
class FixtureApi : public QObject {
    Q_OBJECT
public:
    enum class Failure {
        unauthorized,       // 401 with error {code UNAUTHORIZED}
        server_error,       // 500 with error {code INTERNAL_ERROR}
        bare_server_error,  // 500 with a JSON object without error
        not_json,           // 200 with an HTML body
        without_data,       // 200 with a JSON object without data
        oversize,           // 200 with a body of more than 256 KiB
    };

    static constexpr const char* PREFIX = "/api/v1";
    static constexpr int OVERSIZE_BYTES = 300000;

    explicit FixtureApi(FixtureServer& server, QObject* parent = nullptr);

    // Returns the account id.
    QString add_account(const QString& username, const QString& password, bool admin = false);
    void set_admin(const QString& account_id, bool admin);
    void set_servers(const QJsonArray& servers);
    // A character of the account on the server; keys of extra go into its snapshot. Returns it.
    QJsonObject add_character(const QString& account_id, const QString& server_id, const QJsonObject& extra = {});

    // The next count requests to method + path (after /api/v1, without the query) fail so;
    // any path under the prefix, served here or not.
    void fail_next(const QString& method, const QString& path, Failure failure, int count = 1);

    // Keeps accounts, refresh tokens and characters in the file at path from now on, so a saved
    // login still signs in automatically after a restart of the standalone program. An existing
    // file replaces the state set up so far; a missing one is written. False when the file
    // cannot be read or written.
    bool keep_state_in(const QString& path);

    bool token_valid(const QString& token) const { return _tokens.contains(token); }
    QString refresh_token_of(const QString& account_id) const;
    // request_id of every creation request, in the order received.
    QStringList creation_request_ids() const { return _creation_request_ids; }

    // A snapshot that passes the client's snapshot test.
    static QJsonObject snapshot(const QString& id, const QString& server_id, const QString& name);
    static QHttpServerResponse error_reply(int status, const QString& code, const QString& message);
    static QHttpServerResponse data_reply(const QJsonValue& data);

private:
    struct Account {
        QString id;
        QString username;
        QString password_sha256;  // never kept in clear, the state file included
        bool admin = false;
    };
    using Handler = QHttpServerResponse (FixtureApi::*)(const QHttpServerRequest&);

    void _install(const QString& method, const QString& path, Handler handler, bool fallback = false);
    QString _account_of(const QHttpServerRequest& request) const;
    QJsonObject _issue_tokens(const QString& account_id);
    QJsonObject _account_json(const QString& account_id) const;
    QJsonObject _state() const;
    void _restore(const QJsonObject& state);
    bool _save_state() const;

    QHttpServerResponse _not_found(const QHttpServerRequest& request);
    QHttpServerResponse _register(const QHttpServerRequest& request);
    QHttpServerResponse _login(const QHttpServerRequest& request);
    QHttpServerResponse _refresh(const QHttpServerRequest& request);
    QHttpServerResponse _logout(const QHttpServerRequest& request);
    QHttpServerResponse _me(const QHttpServerRequest& request);
    QHttpServerResponse _servers(const QHttpServerRequest& request);
    QHttpServerResponse _characters(const QHttpServerRequest& request);
    QHttpServerResponse _character_item(const QHttpServerRequest& request);
    QHttpServerResponse _create_character(const QHttpServerRequest& request);

    FixtureServer& _server;
    QHash<QString, Account> _accounts;        // by id
    QHash<QString, QString> _tokens;          // access token -> account id
    QHash<QString, QString> _refresh_tokens;  // refresh token -> account id
    QJsonArray _server_list;
    QHash<QString, QJsonObject> _characters_by_id;
    QHash<QString, QString> _owners;              // character id -> account id
    QHash<QString, QString> _created_by_request;  // request id -> character id
    QStringList _creation_request_ids;
    QHash<QString, QList<Failure>> _failures;  // "METHOD path" -> queued failures
    int _next_id = 1;
    QString _state_path;
};
