#include "support/scripted_sect_api.h"

#include <algorithm>
#include <utility>

QCoro::Task<QJsonObject> ScriptedSectApi::_wait(Call call)
{
    _calls.append(call);
    auto reply = std::make_shared<Reply>();
    _replies.append(reply);
    Awaiter awaiter{reply.get()};
    const QJsonObject result = co_await awaiter;
    co_return result;
}

ScriptedSectApi::~ScriptedSectApi()
{
    for (int index = 0; index < _calls.size(); ++index) {
        if (!_calls[index].answered) {
            answer(index, {{"ok", false}, {"code", "NETWORK_ERROR"}, {"message", "连接服务器失败或请求超时，请稍后重试"}});
        }
    }
}

QCoro::Task<QJsonObject> ScriptedSectApi::sect_detail()
{
    return _wait({DETAIL, {}, {}, 0});
}

QCoro::Task<QJsonObject> ScriptedSectApi::sect_list(QString query, int page_index)
{
    return _wait({LIST, {}, query, page_index});
}

QCoro::Task<QJsonObject> ScriptedSectApi::sect_action(QJsonObject payload)
{
    return _wait({ACTION, payload, {}, 0});
}

int ScriptedSectApi::count(const QString& name) const
{
    return static_cast<int>(std::count_if(_calls.begin(), _calls.end(), [&](const Call& call) { return call.name == name; }));
}

int ScriptedSectApi::waiting(const QString& name) const
{
    return static_cast<int>(std::count_if(_calls.begin(), _calls.end(),
                                          [&](const Call& call) { return call.name == name && !call.answered; }));
}

int ScriptedSectApi::oldest(const QString& name) const
{
    for (int index = 0; index < _calls.size(); ++index) {
        if (_calls[index].name == name && !_calls[index].answered) {
            return index;
        }
    }
    return -1;
}

int ScriptedSectApi::latest(const QString& name) const
{
    for (int index = _calls.size() - 1; index >= 0; --index) {
        if (_calls[index].name == name && !_calls[index].answered) {
            return index;
        }
    }
    return -1;
}

void ScriptedSectApi::answer(int index, const QJsonObject& result)
{
    _calls[index].answered = true;
    const std::shared_ptr<Reply> reply = _replies[index];
    reply->result = result;
    reply->done = true;
    if (const std::coroutine_handle<> waiter = std::exchange(reply->waiter, {})) {
        waiter.resume();
    }
}

bool ScriptedSectApi::answer_next(const QString& name, const QJsonObject& result)
{
    const int index = oldest(name);
    if (index < 0) {
        return false;
    }
    answer(index, result);
    return true;
}

void ScriptedSectApi::answer_all(const QString& name, const QJsonObject& result)
{
    while (answer_next(name, result)) {
    }
}
