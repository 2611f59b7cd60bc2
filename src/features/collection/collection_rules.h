#pragma once

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// The rules of the achievements and titles collection without widgets: the display order,
// the tab and switch filter, the titles face's reduced copy and the texts of rows and of
// the title preview. Statics only.
class collection_rules {
public:
    collection_rules() = delete;

    static const QStringList CATEGORIES;
    static const QString ALL;

    // Completed and unclaimed first, then unfinished, then claimed; ids ascending as text
    // within each group.
    static QJsonArray ordered(const QJsonArray& entries);
    // Whether an entry shows under the category tab and the "只看可领取" switch.
    static bool shown(const QJsonObject& entry, const QString& category, bool claimable_only);
    static bool claimable(const QJsonObject& entry);
    // Ids, as text, of the completed and unclaimed entries, in entry order.
    static QJsonArray claimable_ids(const QJsonArray& entries);
    // What the titles face keeps of the section; an empty section stays empty.
    static QJsonObject titles_copy(const QJsonObject& section);

    static QString achievements_summary(const QJsonObject& section);
    static QString claim_all_caption(qint64 claimable);
    static QString action_caption(const QJsonObject& entry);
    static QString progress_line(const QJsonObject& entry);
    static QString reward_line(const QJsonObject& entry);

    static QColor quality_color(const QString& quality);
    static QString title_caption(const QJsonObject& title);
    static QString bonus_line(const QJsonArray& modifiers);
    // The title's source, naming the achievement that grants it (`achievement_names` of the
    // titles copy, id to name).
    static QString source_line(const QJsonObject& title, const QJsonObject& achievement_names);
    static QJsonObject achievement_names(const QJsonArray& entries);
    // A value rounded to hundredths, without trailing zeros: 5.0 gives "5", 1.25 "1.25".
    static QString hundredths(double value);

private:
    static int _group(const QJsonObject& entry);
};
