/*
 * Turns raw snapshot values into the counts and captions of the header, working from the arguments
 * alone and keeping no state between calls.
 */
#include "main_game/main_game_header_rules.h"

#include "core/checked_number.h"
#include "core/number_format.h"
#include "data/quest_list.h"
#include "data/server_caption.h"

QString main_game_header_rules::wallet_caption(qint64 amount)
{
    return number_format::compact(amount);
}

int main_game_header_rules::unread_mail(const QJsonArray& mail)
{
    int count = 0;
    for (const QJsonValue& entry : mail) {
        const QJsonObject record = entry.toObject();
        // An entry that is not an object becomes an empty one and so counts as unread. One unread
        // mail, one read mail with items and one read mail without items give 2.
        const bool unread = !record.value("read").toBool(false);
        const bool attached = !record.value("items").toArray().isEmpty();
        count += (unread || attached) ? 1 : 0;
    }
    return count;
}

QString main_game_header_rules::title_caption(const QString& title, const QJsonArray& titles)
{
    for (const QJsonValue& value : titles) {
        const QJsonObject entry = value.toObject();
        // The empty check keeps an empty title from matching an entry that has no id.
        if (!title.isEmpty() && entry.value("id").toString() == title) {
            return entry.value("name").toString();
        }
    }
    return server_caption::shown(title);
}

main_game_header_rules::QuestPanel main_game_header_rules::quest_panel(const QJsonArray& quests)
{
    const QJsonObject quest = quest_list::current(quests);
    if (quest.isEmpty()) {
        return {QUESTS_DONE, QUESTS_DONE_TEXT, VIEW_QUESTS};
    }
    const qint64 current = checked_number::whole_of(quest.value("current"));
    const qint64 target = checked_number::whole_of(quest.value("target"));
    QuestPanel panel;
    panel.title = QUEST_PREFIX + quest.value("name").toString();
    // Passing all three strings to one arg() call keeps a "%2" inside the quest's description from
    // being replaced.
    panel.description =
        QString("%1\n%2 / %3")
            .arg(quest.value("description").toString(), QString::number(current), QString::number(target));
    // Tested before progress, so the welcome quest offers its pack even at 0 / 1. For other
    // quests, 3 / 3 and 4 / 3 both offer the reward.
    if (quest.value("id").toString() == WELCOME_QUEST) {
        panel.button = CLAIM_PACK;
    } else if (current >= target) {
        panel.button = CLAIM_REWARD;
    } else {
        const QString action = server_caption::shown(quest.value("action").toString());
        panel.button = action.isEmpty() ? VIEW_QUESTS : action;
    }
    return panel;
}
