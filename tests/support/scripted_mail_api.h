#pragma once

#include "client/game_mail_api.h"
#include "support/scripted_replies.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// A client object whose mail calls wait until the test answers them, in any order. Every call
// is recorded with its mail id, page and filter; answering resumes the waiting caller at once.
class ScriptedMailApi : public GameMailApi {
public:
    struct Call {
        QString name;
        QString mail_id;
        int page = 0;
        int filter = 0;
        bool answered = false;
    };

    bool character = true;

    bool has_character() const override { return character; }
    QCoro::Task<QJsonObject> mail_request(QString mail_id = {}, int page_index = 0, int filter_index = 0) override;

    const QList<Call>& calls() const { return _script.calls(); }
    int waiting() const { return _script.count(MAIL, true); }
    // The oldest waiting call; a default Call when none waits.
    Call next() const;
    // Answers the oldest waiting call with data (a success) or a whole result; false when
    // none waits.
    bool answer_data(const QJsonObject& data);
    bool answer(const QJsonObject& result);

private:
    static constexpr const char* MAIL = "mail";
    ScriptedReplies<Call> _script;
};
