#pragma once

#include "client/game_sect_api.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <coroutine>
#include <memory>

// A client object whose sect calls wait until the test answers them, in any order. Every call
// is recorded with its arguments; answering one resumes its caller at once, inside answer(), so
// a test sees the effect on the next line.
class ScriptedSectApi : public GameSectApi {
public:
    static constexpr const char* DETAIL = "detail";
    static constexpr const char* LIST = "list";
    static constexpr const char* ACTION = "action";

    struct Call {
        QString name;
        QJsonObject payload;
        QString query;
        int page = 0;
        bool answered = false;
    };

    // Calls still waiting end as network failures, so no caller is left suspended.
    ~ScriptedSectApi() override;

    QCoro::Task<QJsonObject> sect_detail() override;
    QCoro::Task<QJsonObject> sect_list(QString query, int page_index) override;
    QCoro::Task<QJsonObject> sect_action(QJsonObject payload) override;

    const QList<Call>& calls() const { return _calls; }
    int count(const QString& name) const;
    // Calls of that name still waiting.
    int waiting(const QString& name) const;
    // The index of the oldest / latest call of that name still waiting; -1 when none.
    int oldest(const QString& name) const;
    int latest(const QString& name) const;
    void answer(int index, const QJsonObject& result);
    // Answers the oldest waiting call of that name; false when none waits.
    bool answer_next(const QString& name, const QJsonObject& result);
    // Answers every waiting call, oldest first, until none waits (answers may cause new calls).
    void answer_all(const QString& name, const QJsonObject& result);

private:
    struct Reply {
        QJsonObject result;
        bool done = false;
        std::coroutine_handle<> waiter;
    };
    struct Awaiter {
        Reply* reply;
        bool await_ready() const { return reply->done; }
        void await_suspend(std::coroutine_handle<> waiter) { reply->waiter = waiter; }
        QJsonObject await_resume() const { return reply->result; }
    };
    QCoro::Task<QJsonObject> _wait(Call call);

    QList<Call> _calls;
    QList<std::shared_ptr<Reply>> _replies;
};
