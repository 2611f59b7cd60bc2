#pragma once

#include <QJsonArray>
#include <QString>

class guide_action_host;

// The quest action behind the quest button and the quest dialog's action button: claims a
// finished quest, or opens what the quest's step needs (the bag on the weapon, the mailbox
// when the bag holds none, the weapon's enhancement card, the skills section, the field).
class guide_quest_action {
public:
    // Where the action was asked: a step whose action is the quest dialog itself, asked from
    // that dialog, says what to do instead of opening the dialog just closed.
    enum class Origin { QUEST_BUTTON, QUEST_DIALOG };

    // quests and items: the game snapshot's sections.
    static void run(const QString& quest_id, const QJsonArray& quests, const QJsonArray& items, guide_action_host& host,
                    Origin origin = Origin::QUEST_BUTTON);

    guide_quest_action() = delete;
};
