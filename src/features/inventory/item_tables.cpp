/*
 * Holds the fixed id and caption tables and turns a salvage record into a line of text. Both name
 * lookups share one linear search, and salvage_text walks the material table, not the record.
 */
#include "features/inventory/item_tables.h"

#include "core/json_helpers.h"

#include <QStringList>

const QList<item_tables::Entry> item_tables::MATERIAL_NAMES{
    {QStringLiteral("dust"), QStringLiteral("灵砂")},
    {QStringLiteral("xuan_crystal"), QStringLiteral("玄晶")},
    {QStringLiteral("earth_marrow"), QStringLiteral("地髓")},
    {QStringLiteral("heaven_stone"), QStringLiteral("天元石")},
};

const QList<item_tables::Entry> item_tables::PROFESSIONS{
    {QStringLiteral("tiangang"), QStringLiteral("天罡")},
    {QStringLiteral("sword"), QStringLiteral("剑修")},
    {QStringLiteral("talisman"), QStringLiteral("符师")},
    {QStringLiteral("lingzhu"), QStringLiteral("灵祝")},
};

QString item_tables::_caption(const QList<Entry>& table, const QString& id)
{
    for (const Entry& entry : table) {
        if (entry.first == id) {
            return entry.second;
        }
    }
    return {};
}

QString item_tables::material_name(const QString& id)
{
    return _caption(MATERIAL_NAMES, id);
}

QString item_tables::school_caption(const QString& id)
{
    return _caption(PROFESSIONS, id);
}

bool item_tables::is_school(const QString& id)
{
    // This works because every caption in the table is non-empty.
    return !school_caption(id).isEmpty();
}

QString item_tables::salvage_text(const QJsonObject& record)
{
    const QJsonValue items = record.value("salvage_items");
    // An object wins even when it is empty: salvage_dust is then ignored and the line reads
    // "灵砂×0".
    const QJsonObject materials =
        items.isObject() ? items.toObject() : QJsonObject{{"dust", json::integer(record, "salvage_dust")}};
    QStringList pieces;
    // Table order fixes the order of the pieces, ids outside the table are left out, and counts of
    // zero or less are skipped.
    for (const Entry& material : MATERIAL_NAMES) {
        const qint64 count = json::integer(materials, material.first);
        if (count > 0) {
            pieces.append(QStringLiteral("%1×%2").arg(material.second, QString::number(count)));
        }
    }
    return pieces.isEmpty() ? QStringLiteral("灵砂×0") : pieces.join(QStringLiteral("、"));
}
