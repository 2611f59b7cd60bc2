#include "support/scripted_admin_api.h"


QCoro::Task<QJsonObject> ScriptedAdminApi::_wait(Call call)
{
    _calls.append(call);
    auto reply = std::make_shared<Reply>();
    _replies.append(reply);
    Awaiter awaiter{reply.get()};
    const QJsonObject result = co_await awaiter;
    co_return result;
}

ScriptedAdminApi::~ScriptedAdminApi()
{
    for (int index = 0; index < _calls.size(); ++index) {
        if (!_calls[index].answered) {
            answer(index, {{"ok", false}, {"code", "NETWORK_ERROR"}, {"message", "连接服务器失败或请求超时，请稍后重试"}});
        }
    }
}

QCoro::Task<QJsonObject> ScriptedAdminApi::admin_catalog()
{
    return _wait({"catalog", {}, {}});
}

QCoro::Task<QJsonObject> ScriptedAdminApi::admin_action(QJsonObject payload)
{
    return _wait({"action", payload, {}});
}

QCoro::Task<QJsonObject> ScriptedAdminApi::admin_players(QString query)
{
    return _wait({"players", {}, query});
}

QCoro::Task<QJsonObject> ScriptedAdminApi::admin_target(QString name)
{
    return _wait({"target", {}, name});
}

QCoro::Task<QJsonObject> ScriptedAdminApi::admin_history()
{
    return _wait({"history", {}, {}});
}

int ScriptedAdminApi::pending(const QString& name) const
{
    for (int index = _calls.size() - 1; index >= 0; --index) {
        if (_calls[index].name == name && !_calls[index].answered) {
            return index;
        }
    }
    return -1;
}

void ScriptedAdminApi::answer(int index, const QJsonObject& result)
{
    _calls[index].answered = true;
    const std::shared_ptr<Reply> reply = _replies[index];
    reply->result = result;
    reply->done = true;
    if (const std::coroutine_handle<> waiter = std::exchange(reply->waiter, {})) {
        waiter.resume();
    }
}

bool ScriptedAdminApi::answer_latest(const QString& name, const QJsonObject& result)
{
    const int index = pending(name);
    if (index < 0) {
        return false;
    }
    answer(index, result);
    return true;
}
