#pragma once

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Rules of the equipment workshop that need no widget: which pieces it lists and in what
// order, what the bag holds of a material, the texts of the odds and milestones, the cost
// lines, and the reroll cost scaled for the chosen affix. The server decides every outcome;
// these only read the quotes it sent.
class workshop_rules {
public:
    static const QStringList SLOT_ORDER;
    // The fixed chance by target level shown under the odds, whatever the piece's maximum.
    static const QList<int> CHANCE_TABLE;
    static constexpr int MAX_REROLL_FACTOR = 5;
    static constexpr int ROLLS_PER_STEP = 5;
    // Enhancement levels between two affix milestones (+5, +10, …). The same number as
    // ROLLS_PER_STEP by chance: the two rules change apart.
    static constexpr int MILESTONE_LEVELS = 5;

    struct CostEntry {
        QString name;
        qint64 held = 0;
        qint64 needed = 0;
        bool short_of() const { return held < needed; }
    };

    // Records with a slot whose `equipped` flag equals the filter, by slot order (slots the
    // order lacks first), then by id.
    static QJsonArray equipment_list(const QJsonArray& items, bool equipped);
    // `count` summed over the plain and the bound stacks of the id.
    static qint64 bag_count(const QJsonArray& items, const QString& id);
    // The material's caption, or the id itself for one the table lacks.
    static QString material_name(const QString& id);
    // One entry per material of the quote, in its order.
    static QList<CostEntry> material_entries(const QJsonArray& items, const QJsonObject& materials);
    // "银两 3 / 5    灵砂 1 / 2" and "    %s %d / %d" per further entry.
    static QString cost_line(const QList<CostEntry>& entries);
    static bool any_short(const QList<CostEntry>& entries);

    static QString chance_table_text();
    // The milestone factor reached now and the next milestone level up to the maximum.
    static QString milestone_text(qint64 level, qint64 maximum, double milestone);

    // The reroll cost grows by one base cost every ROLLS_PER_STEP rerolls of one affix, up to
    // MAX_REROLL_FACTOR times. The hint and rules texts shown to the player say the cost
    // "doubles every 5"; both are kept on purpose: the server charges by its own rule, the
    // texts are its wording, and this factor only previews the charge.
    static qint64 reroll_factor(qint64 rolls);
    // The quote's price divided back to the base cost, then scaled for the chosen affix.
    static qint64 reroll_cost(qint64 quoted, qint64 quote_rolls, qint64 roll_count);
    // The affix the reforge mode works on (-1 for none), kept when it stays eligible.
    static int chosen_affix(int current, const QJsonObject& quote, const QJsonObject& progress);
    // Rerolls in a row of the chosen affix.
    static qint64 roll_count(int chosen, const QJsonObject& progress);
    static bool has_pending(const QJsonObject& progress);
    // The pending result's candidates: its options, else its single modifier.
    static QJsonArray candidates(const QJsonObject& progress);
    static bool lists_index(const QJsonArray& indexes, int index);

    static QColor toward_white(const QColor& color, double share);

    workshop_rules() = delete;
};
