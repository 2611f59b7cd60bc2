#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The two families of recovery potions (health "hp", mana "mp"): which ids exist, their
// grades and names, the default thresholds and the order in which potions are taken.
// Constants only; no instance.
class potion_catalog {
public:
    potion_catalog() = delete;

    struct Base {
        QString group;
        QString id;
        QString name;
        bool graded;  // also exists as id + each grade suffix
    };

    static const QStringList GROUPS;
    static const QMap<QString, QString> GROUP_NAMES;
    // Lowest grade first; QUALITY_NAMES[i] names QUALITY_SUFFIXES[i].
    static const QStringList QUALITY_SUFFIXES;
    static const QStringList QUALITY_NAMES;
    static const QList<Base> BASES;
    static constexpr int DEFAULT_HP_BELOW = 50;
    static constexpr int DEFAULT_MP_BELOW = 30;

    // Each base of the group, followed when graded by its graded forms; empty for other groups.
    static QStringList order(const QString& group);
    static QStringList all_ids();
    static QString base_of(const QString& id);
    // "" when the base is not in the catalog.
    static QString group_of(const QString& id);
    static QString display_name(const QString& id);
    // Sum of the carried counts (item id -> count) of the group's ids; negative counts as 0.
    static qint64 group_total(const QJsonObject& counts, const QString& group);
    // hp and mp, each every id of its group once: the chosen ones first, then catalog order.
    static QMap<QString, QStringList> priority_groups(const QJsonValue& priority);
    // The hp list of priority_groups followed by its mp list: how the automation stores it.
    static QStringList priority_wire(const QJsonValue& priority);

private:
    static const Base* _base(const QString& id);
};
