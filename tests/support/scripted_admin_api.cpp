/*
 * Turns each administrator call into a record tagged with its name and returns the task that waits
 * for the test's reply. An argument a call lacks stays empty in its record.
 */
#include "support/scripted_admin_api.h"

QCoro::Task<QJsonObject> ScriptedAdminApi::admin_catalog()
{
    return _script.wait({"catalog", {}, {}});
}

QCoro::Task<QJsonObject> ScriptedAdminApi::admin_action(QJsonObject payload)
{
    return _script.wait({"action", payload, {}});
}

QCoro::Task<QJsonObject> ScriptedAdminApi::admin_players(QString query)
{
    return _script.wait({"players", {}, query});
}

QCoro::Task<QJsonObject> ScriptedAdminApi::admin_target(QString name)
{
    return _script.wait({"target", {}, name});
}

QCoro::Task<QJsonObject> ScriptedAdminApi::admin_history()
{
    return _script.wait({"history", {}, {}});
}

// With several calls of one name waiting, repeated answers start from the newest.
bool ScriptedAdminApi::answer_latest(const QString& name, const QJsonObject& result)
{
    const int index = pending(name);
    if (index < 0) {
        return false;
    }
    answer(index, result);
    return true;
}
