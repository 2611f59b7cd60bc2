#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The header's rules without widgets: the compact money caption, the count of mail that
// still wants the player's attention, the current main quest and what the quest panel says.
class main_game_header_rules {
public:
    static constexpr const char* QUEST_PREFIX = "主线 · ";
    static constexpr const char* QUESTS_DONE = "主线已完成";
    static constexpr const char* QUESTS_DONE_TEXT = "可继续参与每日历练与周末除妖。";
    static constexpr const char* VIEW_QUESTS = "查看任务";
    static constexpr const char* CLAIM_PACK = "领取行囊";
    static constexpr const char* CLAIM_REWARD = "领取奖励";
    static constexpr const char* WELCOME_QUEST = "welcome";
    static constexpr const char* MAIL_HOVER = "%1封未读或有附件邮件";

    struct QuestPanel {
        QString title;
        QString description;
        QString button;
    };

    // "%.1f亿" from 100000000, "%.1f万" from 10000, else the whole number (negatives too).
    static QString wallet_caption(qint64 amount);
    // Mail that is unread (`read` false or missing) or still carries attachments; once each.
    static int unread_mail(const QJsonArray& mail);
    static QuestPanel quest_panel(const QJsonArray& quests);
    // What the header shows for the game snapshot's `title`: the name of the title of that id
    // among the player's `titles`, else the text itself, but never a bare id.
    static QString title_caption(const QString& title, const QJsonArray& titles);

    main_game_header_rules() = delete;
};
