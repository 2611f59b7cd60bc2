#pragma once

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// Names and colours of the five item quality ranks (1..5) and the names of the 37 realm
// stages of cultivation (0..36). Constants only; no instance.
class GameEquipmentQuality {
public:
    GameEquipmentQuality() = delete;

    static constexpr int MIN_RANK = 1;
    static constexpr int MAX_RANK = 5;
    static constexpr int MAX_STAGE = 36;

    // Indexed by rank - 1.
    static const QStringList NAMES;
    static const QList<QColor> COLORS;
    // Indexed by stage.
    static const QStringList REALMS;

    // The rank is clamped to 1..5 first.
    static QColor color_for(int rank);
    // "境界%d" for a stage outside 0..36.
    static QString realm_name(int stage);
    // An item record's quality as a grade ("黄品"): a one-character name gains "品", a caption
    // that has it already ("黄品") or is a word of its own stays, and a missing or numeric
    // quality gives the name of its rank.
    static QString grade_name(const QJsonObject& record);
};
