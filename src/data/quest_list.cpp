/*
 * Finds the first quest in list order whose "claimed" is not true; a missing or non-boolean flag
 * counts as unclaimed.
 */
#include "data/quest_list.h"

namespace quest_list {

QJsonObject current(const QJsonArray& quests)
{
    for (const QJsonValue& entry : quests) {
        const QJsonObject quest = entry.toObject();
        if (!quest.value("claimed").toBool(false)) {
            return quest;
        }
    }
    return {};
}

}  // namespace quest_list
