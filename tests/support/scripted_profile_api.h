#pragma once

#include "client/game_profile_api.h"

#include <QJsonObject>
#include <QStringList>
#include <coroutine>
#include <memory>

// A client object whose profile calls wait until the test answers them. Every target asked
// for is recorded; answering resumes the waiting caller at once, inside answer().
class ScriptedProfileApi : public GameProfileApi {
public:
    // A call still waiting ends as a network failure, so no caller is left suspended.
    ~ScriptedProfileApi() override;

    QCoro::Task<QJsonObject> public_profile(QString target) override;

    const QStringList& targets() const { return _targets; }
    bool waiting() const { return _reply && !_reply->done; }
    // Answers the waiting call; false when none waits.
    bool answer(const QJsonObject& result);

private:
    struct Reply {
        QJsonObject result;
        bool done = false;
        std::coroutine_handle<> waiter;
    };
    struct Awaiter {
        Reply* reply;
        bool await_ready() const { return reply->done; }
        void await_suspend(std::coroutine_handle<> handle) { reply->waiter = handle; }
        QJsonObject await_resume() const { return reply->result; }
    };

    QStringList _targets;
    std::shared_ptr<Reply> _reply;
};
