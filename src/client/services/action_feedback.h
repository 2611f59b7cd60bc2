#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <limits>

// The words the client says about game intents: action names for failure texts, success
// tips, the mail-claim warning, the texts after using an item and the reward lines of a
// receipt. The action sender decides when each is shown.
class action_feedback {
public:
    // Failure codes that leave an intent's outcome unknown: the sender keeps it and sends it
    // again with its request_id.
    static const QSet<QString> UNCONFIRMED_CODES;
    static const QHash<QString, QString> ACTIONS;
    static const QHash<QString, QString> SUCCESS_TIPS;
    static const QHash<QString, QString> ELIXIR_EFFECTS;

    // The name of the intent's kind, "操作" when it has none.
    static QString action_name(const QString& kind);
    static QString failure(const QJsonObject& intent, const QJsonObject& result);
    // Empty when there is nothing to warn about.
    static QString success_warning(const QJsonObject& intent, const QJsonObject& snapshot);
    // Empty when using the item has nothing to tell.
    static QString use_success_tip(const QJsonObject& intent, const QJsonObject& snapshot);
    struct RewardLines {
        QStringList lines;    // the first max_lines of them
        qsizetype total = 0;  // every line, shown or not
    };
    // One "获得 <name> ×<count><suffix>" line per name and suffix, counts summed. A receipt
    // may list any number of items: all are grouped, only the first max_lines are written.
    static RewardLines reward_lines(const QJsonArray& items,
                                    qsizetype max_lines = std::numeric_limits<qsizetype>::max());

private:
    static QString _transformation_tip(const QJsonObject& intent, const QJsonObject& snapshot);
    static QString _furnace_tip(const QString& base_id, const QJsonObject& snapshot);
    static QString _elixir_tip(const QString& item_id, const QJsonObject& snapshot);
};
