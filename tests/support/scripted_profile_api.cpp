/*
 * Queues profile requests in a reply script and lets a test release the newest waiting one, so of
 * two waiting calls the second is answered first.
 */
#include "support/scripted_profile_api.h"

QCoro::Task<QJsonObject> ScriptedProfileApi::public_profile(QString target)
{
    return _script.wait({PROFILE, target});
}

QStringList ScriptedProfileApi::targets() const
{
    QStringList asked;
    for (const Call& call : _script.calls()) asked << call.target;
    return asked;
}

bool ScriptedProfileApi::answer(const QJsonObject& result)
{
    const int index = _script.latest(PROFILE);
    if (index < 0) {
        return false;
    }
    _script.answer(index, result);
    return true;
}
