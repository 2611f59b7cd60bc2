#pragma once

#include <QJsonObject>
#include <QString>
#include <qcoro/qcorotask.h>

// What the GM tools need of the client object: the administrator calls, each answering an API
// result and never throwing, and the account's administrator right. The right is only a
// convenience gate for the client: the server authorises every call from the bearer token.
class GameAdminApi {
public:
    // The failure code of a call the server refused because the account is no administrator.
    static constexpr const char* RIGHTS_REFUSED_CODE = "FORBIDDEN";

    virtual ~GameAdminApi() = default;

    virtual QCoro::Task<QJsonObject> admin_catalog() = 0;
    virtual QCoro::Task<QJsonObject> admin_action(QJsonObject payload) = 0;
    virtual QCoro::Task<QJsonObject> admin_players(QString query) = 0;
    virtual QCoro::Task<QJsonObject> admin_target(QString name) = 0;
    virtual QCoro::Task<QJsonObject> admin_history() = 0;

    virtual bool is_admin() const = 0;
    // Asks the server again for the account's rights; is_admin follows when the answer comes.
    virtual void recheck_admin() = 0;
    virtual QString selected_server_id() const = 0;
};
