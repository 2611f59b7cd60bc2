#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The action sender's own texts: the saved automation record, bag and warehouse expansion,
// the enhancement outcome of a receipt and the reward toast.
class gameplay_texts {
public:
    static QString automation_saved(const QJsonObject& automation);
    // After a successful "use" of a bag or warehouse expansion; empty otherwise.
    static QString capacity_text(const QJsonObject& completed, const QJsonObject& data, qint64 bag_before,
                                 qint64 warehouse_before);
    // The enhancement line of a receipt's workshop record; empty for other workshop kinds.
    static QString workshop_outcome(const QJsonObject& workshop);
    // The first max_lines of the total lines, and a note of how many more the system list holds.
    static QString reward_toast(const QStringList& lines, qsizetype total, int max_lines);
    // The prefix and the lines given joined by "、", and how many of the total were left out.
    static QString reward_system_line(const QString& prefix, const QStringList& lines, qsizetype total);
};
