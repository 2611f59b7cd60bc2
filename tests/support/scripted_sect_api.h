#pragma once

#include "client/game_sect_api.h"
#include "support/scripted_replies.h"

#include <QJsonObject>
#include <QList>
#include <QString>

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

    QCoro::Task<QJsonObject> sect_detail() override;
    QCoro::Task<QJsonObject> sect_list(QString query, int page_index) override;
    QCoro::Task<QJsonObject> sect_action(QJsonObject payload) override;

    const QList<Call>& calls() const { return _script.calls(); }
    int count(const QString& name) const { return _script.count(name); }
    // Calls of that name still waiting.
    int waiting(const QString& name) const { return _script.count(name, true); }
    // The index of the oldest / latest call of that name still waiting; -1 when none.
    int oldest(const QString& name) const { return _script.oldest(name); }
    int latest(const QString& name) const { return _script.latest(name); }
    void answer(int index, const QJsonObject& result) { _script.answer(index, result); }
    // Answers the oldest waiting call of that name; false when none waits.
    bool answer_next(const QString& name, const QJsonObject& result);
    // Answers every waiting call, oldest first, until none waits (answers may cause new calls).
    void answer_all(const QString& name, const QJsonObject& result);

private:
    // Waiting calls end as network failures when the stand-in goes.
    ScriptedReplies<Call> _script;
};
