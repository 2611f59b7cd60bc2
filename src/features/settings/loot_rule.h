#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

// One loot rule of the automation record: its defaults, the lists the editor offers, the
// rules that keep a rule's fields consistent after a choice, and its wire form. Rules are
// plain JSON objects, as the record carries them. Constants and pure functions only.
class loot_rule {
public:
    loot_rule() = delete;

    struct Choice {
        QJsonValue value;
        QString caption;
    };
    using Choices = QList<Choice>;

    static constexpr int ID_BYTES = 8;
    static constexpr int NAME_LIMIT = 24;
    static constexpr int NAME_CONTAINS_LIMIT = 32;
    // A copy keeps this much of the name so that " 副本" still fits the name limit.
    static constexpr int COPY_NAME_PREFIX = 20;
    static constexpr int MAX_RANK = 5;
    static constexpr int MAX_SALVAGE_RANK = 3;
    static constexpr int MAX_AFFIXES = 5;

    static const Choices KINDS;
    static const Choices ACTIONS;
    static const Choices SLOTS;
    static const Choices REALMS;
    static const Choices BINDINGS;
    static const Choices STATS;

    // A fresh rule with the defaults and a new random id.
    static QJsonObject new_rule(const QString& name = QStringLiteral("新规则"));
    static QString new_id();
    // Exactly the known fields, each forced to its type; anything else is dropped.
    static QJsonObject wire(const QJsonValue& entry);
    // Each entry in wire form; a value that is not a list is an empty list.
    static QJsonArray wire_list(const QJsonValue& rules);
    static bool enabled(const QJsonObject& rule);

    // The actions a kind may use: salvage only for equipment.
    static Choices actions_for(const QString& kind);
    // Ranks 1 to 5, or only 1 to 3 for a salvage rule.
    static Choices ranks_for(const QString& action);
    static Choices affix_counts();
    // Writes the chosen value and repairs the fields it makes inconsistent.
    static void choose(QJsonObject& rule, const QString& field, const QJsonValue& value);
    // Choices of these fields change which lists the form offers.
    static bool reshapes_form(const QString& field);

    // "凡" … "天"; a rank the server sent outside 1 to 5 shows as "品质%d".
    static QString rank_name(qint64 rank);
    static QString title(const QJsonObject& rule, int position);
    static QString summary(const QJsonObject& rule);

private:
    static QString _caption(const Choices& choices, const QString& value, const QString& fallback);
};
