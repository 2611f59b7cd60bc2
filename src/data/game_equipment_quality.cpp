/*
 * Maps quality ranks and realm stages to the names and colours shown for them. The lists are built
 * during static initialization, so static objects in other source files must not read them while
 * they are being constructed.
 */
#include "data/game_equipment_quality.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"

#include <algorithm>

namespace {

QStringList realm_names()
{
    // The position in this list is the stage number: 1 opening name, 12 layers and 8 majors of 3
    // phases make 37 entries, 0 to 36. Adding a name means changing MAX_STAGE with it.
    QStringList names{QStringLiteral("凡人")};
    const QStringList layers{"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一", "十二"};
    for (const QString& layer : layers) {
        names.append(QStringLiteral("练气%1层").arg(layer));
    }
    const QStringList majors{"筑基", "金丹", "元婴", "合体", "炼虚", "渡劫", "大乘", "人仙"};
    for (const QString& major : majors) {
        for (const QString& phase : {QStringLiteral("前期"), QStringLiteral("中期"), QStringLiteral("后期")}) {
            names.append(major + phase);
        }
    }
    return names;
}

}  // namespace

const QStringList GameEquipmentQuality::NAMES{"凡", "黄", "玄", "地", "天"};

const QList<QColor> GameEquipmentQuality::COLORS{QColor(0xd9, 0xd9, 0xd9), QColor(0xe8, 0xcf, 0x4a),
                                                 QColor(0x5b, 0xa9, 0xf2), QColor(0xb7, 0x7b, 0xe8),
                                                 QColor(0xff, 0x6a, 0x3d)};

const QStringList GameEquipmentQuality::REALMS = realm_names();

QColor GameEquipmentQuality::color_for(int rank)
{
    return COLORS.at(std::clamp(rank, MIN_RANK, MAX_RANK) - 1);
}

QString GameEquipmentQuality::realm_name(int stage)
{
    // The bounds test protects the at() below, which must not be given an index outside the list.
    if (stage < 0 || stage > MAX_STAGE) {
        return QStringLiteral("境界%1").arg(stage);
    }
    return REALMS.at(stage);
}

QString GameEquipmentQuality::grade_name(const QJsonObject& record)
{
    static const QString GRADE = QStringLiteral("品");
    const QJsonValue quality = record.value("quality");
    QString text = quality.isString() ? quality.toString().trimmed() : QString();
    if (text.isEmpty()) {
        // No caption, or the rank sent as a number: the rank's own name.
        const qint64 rank = quality.isDouble() ? checked_number::whole_of(quality) : json::integer(record, "rank", MIN_RANK);
        // Clamped while still 64 bits wide, so a huge rank becomes 5 instead of being cut short by
        // the cast; rank 2 gives index 1, "黄".
        text = NAMES.at(static_cast<int>(std::clamp<qint64>(rank, MIN_RANK, MAX_RANK)) - 1);
    }
    return text.size() == 1 && text != GRADE ? text + GRADE : text;
}
