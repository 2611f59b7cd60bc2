#pragma once

#include "client/game_admin_api.h"
#include "support/scripted_replies.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

// A client object whose administrator calls wait until the test answers them, in any order.
// Every call is recorded with its argument; answering one resumes its caller at once, inside
// answer(), so a test sees the effect on the next line.
class ScriptedAdminApi : public QObject, public GameAdminApi {
    Q_OBJECT
public:
    struct Call {
        QString name;
        QJsonObject payload;
        QString text;
        bool answered = false;
    };

    QCoro::Task<QJsonObject> admin_catalog() override;
    QCoro::Task<QJsonObject> admin_action(QJsonObject payload) override;
    QCoro::Task<QJsonObject> admin_players(QString query) override;
    QCoro::Task<QJsonObject> admin_target(QString name) override;
    QCoro::Task<QJsonObject> admin_history() override;

    bool is_admin() const override { return admin; }
    void recheck_admin() override { ++rechecks; }
    QString selected_server_id() const override { return server_id; }

    const QList<Call>& calls() const { return _script.calls(); }
    // The index of the latest call of that name that is still waiting; -1 when none.
    int pending(const QString& name) const { return _script.latest(name); }
    // Answers call `index` with the result (an API result).
    void answer(int index, const QJsonObject& result) { _script.answer(index, result); }
    // Answers the latest waiting call of that name; false when none waits.
    bool answer_latest(const QString& name, const QJsonObject& result);

    bool admin = true;
    int rechecks = 0;
    QString server_id = "s1";

private:
    // Waiting calls end as network failures when the stand-in goes.
    ScriptedReplies<Call> _script;
};
