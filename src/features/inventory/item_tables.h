#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <utility>

// Name tables shared by the item card, the equipment workshop and batch salvage: the four
// workshop materials and the captions of the four schools. Constants only; no instance.
class item_tables {
public:
    using Entry = std::pair<QString, QString>;  // id, caption

    // dust, xuan_crystal, earth_marrow, heaven_stone, in the order yields are listed.
    static const QList<Entry> MATERIAL_NAMES;
    // tiangang, sword, talisman, lingzhu.
    static const QList<Entry> PROFESSIONS;

    // The caption of the id, or an empty text for an id the table lacks.
    static QString material_name(const QString& id);
    static QString school_caption(const QString& id);
    static bool is_school(const QString& id);

    // What salvaging the record yields: "灵砂×3、地髓×1" from `salvage_items` when it is a
    // record, else from `salvage_dust`; "灵砂×0" when nothing would come out.
    static QString salvage_text(const QJsonObject& record);

    item_tables() = delete;

private:
    static QString _caption(const QList<Entry>& table, const QString& id);
};
