#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <coroutine>
#include <memory>
#include <qcoro/qcorotask.h>
#include <utility>

// The waiting machinery of scripted API stand-ins: every call is recorded (a Call with at least
// `name` and `answered`) and waits until the test answers it, in any order; answering resumes
// the caller at once, inside answer(), so a test sees the effect on the next line.
template <typename Call>
class ScriptedReplies {
public:
    ScriptedReplies() = default;
    ScriptedReplies(const ScriptedReplies&) = delete;
    ScriptedReplies& operator=(const ScriptedReplies&) = delete;
    // Calls still waiting end as network failures, so no caller is left suspended.
    ~ScriptedReplies()
    {
        for (int index = 0; index < _calls.size(); ++index) {
            if (!_calls[index].answered) {
                answer(index,
                       {{"ok", false}, {"code", "NETWORK_ERROR"}, {"message", "连接服务器失败或请求超时，请稍后重试"}});
            }
        }
    }

    QCoro::Task<QJsonObject> wait(Call call)
    {
        _calls.append(std::move(call));
        auto reply = std::make_shared<Reply>();
        _replies.append(reply);
        Awaiter awaiter{reply.get()};
        const QJsonObject result = co_await awaiter;
        co_return result;
    }

    const QList<Call>& calls() const { return _calls; }
    int count(const QString& name, bool waiting_only = false) const
    {
        int found = 0;
        for (const Call& call : _calls) found += call.name == name && (!waiting_only || !call.answered) ? 1 : 0;
        return found;
    }
    // The index of the oldest / latest call of that name still waiting; -1 when none.
    int oldest(const QString& name) const
    {
        for (int index = 0; index < _calls.size(); ++index)
            if (_calls[index].name == name && !_calls[index].answered) return index;
        return -1;
    }
    int latest(const QString& name) const
    {
        for (int index = int(_calls.size()) - 1; index >= 0; --index)
            if (_calls[index].name == name && !_calls[index].answered) return index;
        return -1;
    }
    void answer(int index, const QJsonObject& result)
    {
        _calls[index].answered = true;
        const std::shared_ptr<Reply> reply = _replies[index];
        reply->result = result;
        reply->done = true;
        if (const std::coroutine_handle<> waiter = std::exchange(reply->waiter, {})) waiter.resume();
    }

private:
    struct Reply {
        QJsonObject result;
        bool done = false;
        std::coroutine_handle<> waiter;
    };
    // Holds the reply by pointer: the replies outlive every waiting caller (see the destructor).
    struct Awaiter {
        Reply* reply;
        bool await_ready() const { return reply->done; }
        void await_suspend(std::coroutine_handle<> waiter) { reply->waiter = waiter; }
        QJsonObject await_resume() const { return reply->result; }
    };

    QList<Call> _calls;
    QList<std::shared_ptr<Reply>> _replies;
};
