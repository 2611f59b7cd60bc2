#pragma once

#include <QColor>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// Stateless rules over equipment records, shared by the item card and the equipment
// workshop: attribute totals per stat and kind of bonus, what a swap would change (in the
// attribute rules' display order), the texts of values, changes and scores, and the grade
// tags, colours, captions and order of random affixes.
//
// Modifier records are {stat, op ("flat" or "increased"), value}; affixes add label, grade,
// greater and score. A total is {stat, op, value}; a change entry is a copy of a total with
// before, after and delta.
class item_comparison {
public:
    // Indexed by grade 0..5; grade 0 also marks greater affixes and equipment effects.
    static const QList<QColor> GRADE_COLORS;
    // Affixes without a grade, or with a grade the table lacks.
    static const QColor LEGACY_COLOR;

    // Totals under the key "stat:op", keys in the order they first appear.
    struct Totals {
        QStringList keys;
        QHash<QString, QJsonObject> entries;
    };

    static QString key_of(const QJsonObject& modifier);
    // modifiers, then affixes; entries with an empty stat are left out.
    static Totals totals(const QJsonObject& item);
    // One entry per key of either item, ordered by the stat's place in the attribute rules
    // (unknown stats last), then by key text.
    static QJsonArray changes(const QJsonObject& candidate, const QJsonObject& worn);

    static QString caption(const QJsonObject& entry);
    static QString number_text(const QString& stat, double value);
    static QString value_text(const QJsonObject& entry, double value);
    static QString delta_text(const QJsonObject& change);
    static QString score_text(double value);
    // Whether a change counts as none (floating-point noise included).
    static bool is_zero(double delta);

    static QString grade_tag(const QJsonObject& affix);
    static QColor grade_color(const QJsonObject& affix);
    static QString affix_caption(const QJsonObject& affix);
    // Highest score first; equal scores keep their order.
    static QJsonArray sorted_affixes(const QJsonArray& affixes);

    item_comparison() = delete;

private:
    static bool _increased(const QJsonObject& entry);
    static QString _unit(const QString& stat);
};
