/*
 * Records three kinds of sect request in one reply script, each tagged with its kind, so a test
 * can answer them by kind and age.
 */
#include "support/scripted_sect_api.h"

QCoro::Task<QJsonObject> ScriptedSectApi::sect_detail()
{
    // The braces fill Call in declaration order: name, payload, query, page; answered keeps its
    // default of false.
    return _script.wait({DETAIL, {}, {}, 0});
}

QCoro::Task<QJsonObject> ScriptedSectApi::sect_list(QString query, int page_index)
{
    return _script.wait({LIST, {}, query, page_index});
}

QCoro::Task<QJsonObject> ScriptedSectApi::sect_action(QJsonObject payload)
{
    return _script.wait({ACTION, payload, {}, 0});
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
    // Each pass searches afresh, so a caller that asks the same again after every answer keeps
    // this loop running.
    while (answer_next(name, result)) {}
}
