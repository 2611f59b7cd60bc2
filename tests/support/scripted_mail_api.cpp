/*
 * Records mail calls under one shared name and answers them oldest first, so replies follow the
 * order of the requests.
 */
#include "support/scripted_mail_api.h"

#include "client/transport/api_result.h"

QCoro::Task<QJsonObject> ScriptedMailApi::mail_request(QString mail_id, int page_index, int filter_index)
{
    return _script.wait({MAIL, mail_id, page_index, filter_index});
}

ScriptedMailApi::Call ScriptedMailApi::next() const
{
    // The default record has an empty name, which tells it from a real request for page 0 and
    // filter 0.
    const int index = _script.oldest(MAIL);
    return index < 0 ? Call{} : _script.calls().at(index);
}

bool ScriptedMailApi::answer_data(const QJsonObject& data)
{
    return answer(ApiResult::success(data));
}

bool ScriptedMailApi::answer(const QJsonObject& result)
{
    const int index = _script.oldest(MAIL);
    if (index < 0) {
        return false;
    }
    _script.answer(index, result);
    return true;
}
