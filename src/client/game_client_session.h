#pragma once

#include "client/game_admin_api.h"
#include "client/game_mail_api.h"
#include "client/game_profile_api.h"
#include "client/game_sect_api.h"
#include "client/services/gameplay_session.h"
#include "client/state/game_login_preferences.h"
#include "client/state/game_player_state.h"
#include "client/state/game_sync_cache.h"
#include "client/world_stream/world_stream_session.h"
#include "data/game_server_catalog.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <qcoro/qcorotask.h>

class http_transport;
struct TransportResponse;

// The one client object of the run (the global ClientSession): REST client of the API server and
// owner of the login, the server list, the selected server and the character snapshot. Every call
// returns an API result (see ApiResult) and never throws. Replies that arrive after the login
// ended (login epoch) or after the character changed (character context) are dropped as
// STALE_SESSION. It opens no UI: the application reacts to its signals.
class GameClientSession : public QObject,
                          public GameplaySession,
                          public WorldStreamSession,
                          public GameAdminApi,
                          public GameSectApi,
                          public GameProfileApi,
                          public GameMailApi {
    Q_OBJECT
public:
    static constexpr const char* LOGIN_SCENE = "scenes/auth/login";
    static constexpr const char* SERVER_SELECTION_SCENE = "scenes/server_selection/server_selection";
    static constexpr const char* CHARACTER_CREATION_SCENE = "scenes/character_creation/character_creation";
    static constexpr const char* MAIN_GAME_SCENE = "scenes/main_game/main_game";

    static constexpr int LOGIN_CHECK_INTERVAL_MS = 30000;
    static constexpr int REQUEST_TIMEOUT_MS = 10000;
    static constexpr qint64 BODY_LIMIT = 262144;
    static constexpr qint64 GAME_BODY_LIMIT = 8 * 1024 * 1024;
    static constexpr int TOKEN_LENGTH = 64;
    // What login_save_failed says: the new login was not kept, or its end was not.
    static constexpr const char* LOGIN_NOT_SAVED = "登录成功，本机未能保存登录记忆";
    static constexpr const char* LOGIN_END_NOT_SAVED = "本机未能记下登录已结束，下次启动可能自动登录";

    explicit GameClientSession(GameLoginPreferences preferences = GameLoginPreferences(), QObject* parent = nullptr);
    ~GameClientSession() override;

    // The global ClientSession: the first client object made and still alive.
    static GameClientSession* instance();

    // The API base in force: VT_API_BASE_URL, else game/api_base_url, else the local server.
    static QString api_base_url();
    // "http://" + loopback address + ":" + 1-5 digits, nothing after it.
    static bool is_loopback_http(const QString& base);
    // https, or plain http to the loopback address.
    static bool is_permitted_base(const QString& base);

    bool take_startup_login(const QString& revision);
    QCoro::Task<QJsonObject> authenticate(QString username, QString password, bool registering);
    QCoro::Task<QJsonObject> resume_login();
    QCoro::Task<void> logout();
    void end_session();
    bool has_account() const;

    QCoro::Task<QJsonObject> fetch_servers();
    void select_server(const QString& server_id);
    QCoro::Task<QJsonObject> load_selected_character();
    QCoro::Task<QJsonObject> create_character(QString appearance, QString character_name);
    void remember_character_draft(const QString& appearance, const QString& character_name);
    void clear_character();
    bool has_character() const override;
    // None without a character; else the player model of the snapshot, built on the first call
    // after each snapshot or clear and the same object until then.
    std::shared_ptr<GamePlayerState> get_main_state();
    QString character_context() const override;
    QString character_id() const override;
    // The world-stream handshake for the held character with the current login; nothing is
    // opened without a character or with a base that is neither https nor loopback http.
    WorldSocketHandshake::Error connect_world_socket(QWebSocket& socket) override;

    // The game endpoint with sectioned sync: an empty action refreshes (GET), any other is a
    // game intent (POST). Called only by the action sender.
    QCoro::Task<GameRequestResult> game_request(QJsonObject action = {}, QJsonObject market_filter = {},
                                                bool include_market = true, bool include_receipts = true) override;
    const GameSyncCache& game_sync() const { return _game_sync; }

    QCoro::Task<QJsonObject> leaderboard_request(QString category, int page) override;
    // The mail id becomes one path segment; ids that encoding would leave as "." or "..", or
    // that hold control characters, are refused with CLIENT_ERROR and never sent.
    QCoro::Task<QJsonObject> mail_request(QString mail_id = {}, int page_index = 0, int filter_index = 0) override;
    QCoro::Task<QJsonObject> sect_detail() override;
    QCoro::Task<QJsonObject> sect_list(QString query, int page_index) override;
    QCoro::Task<QJsonObject> sect_action(QJsonObject payload) override;
    // The target becomes one path segment: ids that encoding would leave as "." or "..", or
    // that hold control characters, are refused with CLIENT_ERROR and never sent.
    QCoro::Task<QJsonObject> public_profile(QString target) override;
    QCoro::Task<QJsonObject> admin_catalog() override;
    QCoro::Task<QJsonObject> admin_action(QJsonObject payload) override;
    QCoro::Task<QJsonObject> admin_players(QString query) override;
    QCoro::Task<QJsonObject> admin_target(QString name) override;
    QCoro::Task<QJsonObject> admin_history() override;

    bool is_admin() const override { return _is_admin; }
    void recheck_admin() override { _check_session(); }
    void set_admin(bool admin);
    QString account_name() const { return _account_name; }
    QString account_id() const { return _account_id; }
    QString selected_server_id() const override { return _selected_server_id; }

    QString character_draft_appearance;
    QString character_draft_name;
    // Other parts of the client may write skills, profession and appearance_id back into it.
    QJsonObject character_snapshot;
    GameServerCatalog server_catalog;
    GameLoginPreferences login_preferences;

Q_SIGNALS:
    void permissions_changed();
    void server_changed(const QString& server_id);
    // A request made with the current token was refused with 401: the login has ended.
    // The application shows the message as a toast.
    void session_expired(const QString& message);
    // At the end of the frame after session_expired: switch straight to this screen.
    void scene_requested(const QString& scene_path);
    // A write of the saved login that the client object made itself failed (a full disk, say):
    // the next start may not sign in by itself, or may sign in when it should not. The
    // application shows the message as a toast, as it does a failed settings save.
    void login_save_failed(const QString& message);

private:
    QCoro::Task<QJsonObject> _request(QString method, QString path, QJsonObject payload = {},
                                      QString token_override = {}, QList<QByteArray> extra_headers = {});
    QJsonObject _check_reply(const TransportResponse& response, quint64 epoch, const QString& sent_token,
                             const QString& path);
    QList<QByteArray> _headers(const QString& token, const QList<QByteArray>& extra) const;
    void _report_login_save(GameLoginPreferences::SaveError error, const char* message);
    http_transport* _transport_object();
    QCoro::Task<QJsonObject> _character_call(QString method, QString suffix, QJsonObject payload = {});
    QString _character_path(const QString& suffix) const;
    QCoro::Task<void> _check_session();
    void _expire_session(const QString& message);
    void _take_login(const QJsonObject& data);
    bool _apply_character(const QJsonValue& value);
    void _migrate_addresses();

    bool _is_admin = false;
    QString _account_name;
    QString _account_id;
    QString _selected_server_id;
    QString _token;
    quint64 _login_epoch = 0;
    quint64 _character_epoch = 0;
    QJsonObject _last_creation_input;
    QString _creation_request_id;
    std::shared_ptr<GamePlayerState> _main_state;
    bool _check_in_flight = false;
    bool _startup_login = true;
    QTimer _check_timer{this};
    http_transport* _transport = nullptr;
    GameSyncCache _game_sync;
};
