#include "support/scripted_profile_api.h"

#include <utility>

ScriptedProfileApi::~ScriptedProfileApi()
{
    answer({{"ok", false}, {"code", "NETWORK_ERROR"}, {"message", "连接服务器失败或请求超时，请稍后重试"}});
}

QCoro::Task<QJsonObject> ScriptedProfileApi::public_profile(QString target)
{
    _targets << target;
    const std::shared_ptr<Reply> reply = std::make_shared<Reply>();
    _reply = reply;
    Awaiter awaiter{reply.get()};
    const QJsonObject result = co_await awaiter;
    co_return result;
}

bool ScriptedProfileApi::answer(const QJsonObject& result)
{
    if (!waiting()) {
        return false;
    }
    const std::shared_ptr<Reply> reply = _reply;
    reply->result = result;
    reply->done = true;
    if (const std::coroutine_handle<> waiter = std::exchange(reply->waiter, {})) {
        waiter.resume();
    }
    return true;
}
