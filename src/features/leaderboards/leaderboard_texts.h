#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// The leaderboards' groups and texts without widgets: the sidebar groups with their
// category ids, value texts, the status and own lines. Names, rules and units of the
// categories come from the server's definitions. Statics only.
class leaderboard_texts {
public:
    leaderboard_texts() = delete;

    struct Group {
        QString caption;
        QStringList categories;
    };
    static const QList<Group>& groups();
    // The group holding the category; the first group when none does.
    static const Group& group_of(const QString& category);

    // A row's or the own standing's value: the ready text in realm and arena, else the
    // number, in 万 / 亿 / 万亿 with two decimals from ten thousand.
    static QString value_text(const QString& category, const QJsonObject& standing);
    static QString status_line(const QString& category, qint64 total);
    // The own line under the list, with the category's unit.
    static QString own_line(const QString& category, const QJsonValue& self, const QString& unit);
    // The definition of a category among the server's, empty when it is not listed.
    static QJsonObject definition(const QJsonArray& categories, const QString& id);
};
