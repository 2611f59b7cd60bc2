#pragma once

#include "client/game_profile_api.h"
#include "support/scripted_replies.h"

#include <QJsonObject>
#include <QStringList>

// A client object whose profile calls wait until the test answers them. Every target asked
// for is recorded; answering resumes the waiting caller at once, inside answer().
class ScriptedProfileApi : public GameProfileApi {
public:
    struct Call {
        QString name;
        QString target;
        bool answered = false;
    };

    QCoro::Task<QJsonObject> public_profile(QString target) override;

    QStringList targets() const;
    bool waiting() const { return _script.latest(PROFILE) >= 0; }
    // Answers the latest waiting call; false when none waits.
    bool answer(const QJsonObject& result);

private:
    static constexpr const char* PROFILE = "profile";
    // Waiting calls end as network failures when the stand-in goes.
    ScriptedReplies<Call> _script;
};
