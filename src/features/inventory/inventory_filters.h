#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The seven filters of the bag and the warehouse, as rules without widgets. Every filter is a
// list of rows whose first row sets no condition; the conditions of all lists whose selection
// is a later row must hold together. A missing number of a record counts as 0, a missing text
// as empty, a missing flag as false.
class inventory_filters {
public:
    // One row: its caption and what it asks (a value to equal or a mode, bounds to lie within).
    struct Row {
        QString caption;
        QString value;
        qint64 low = 0;
        qint64 high = 0;
    };

    // The filter keys in the order the panel shows them.
    static const QStringList KEYS;
    static const QList<Row> SLOT_FILTERS;
    static const QList<Row> QUALITY_FILTERS;
    static const QList<Row> UPGRADE_FILTERS;
    static const QList<Row> PROFESSION_FILTERS;
    static const QList<Row> FEATURE_FILTERS;
    static const QList<Row> SCORE_FILTERS;
    static const QString ALL_REALMS;

    // What the filters are set to: the selected row of each key (missing keys: the first row),
    // the realm stages offered after the realm list's first row, the player's profession.
    struct Selection {
        QMap<QString, int> rows;
        QList<qint64> realms;
        QString profession;
    };

    // The fixed rows of a key; the realm rows are built from the items instead.
    static const QList<Row>& table(const QString& key);
    // The realm stages that a list of records offers: the required realm of every record that
    // carries one or is equipment, without repeats, ascending.
    static QList<qint64> realm_values(const QJsonArray& records);
    // "全部境界", then "<realm name>可穿" for each stage.
    static QStringList realm_captions(const QList<qint64>& stages);
    static QStringList captions(const QString& key, const QList<qint64>& stages = {});

    // How many lists stand on a row after their first.
    static int active_count(const Selection& selection);
    // The record meets the condition of every active list.
    static bool passes(const QJsonObject& record, const Selection& selection);
    // The record meets the condition of that row of that list; the first row always holds.
    static bool meets(const QString& key, int row, const QJsonObject& record, const Selection& selection);

    inventory_filters() = delete;
};
