#pragma once

#include "data/game_snapshot.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// The bag and warehouse expansion items: which ids they are, how many uses the capacity limit
// still allows (each adds SLOTS_PER_USE) and the capacity caption of their button. The
// server decides; these rules only disable what would fail. Functions only; no instance.
class expansion_rules {
public:
    struct Item {
        QString id;
        QString name;
        QString field;  // game snapshot section with the current capacity
        qint64 limit;
    };
    static const QList<Item> ITEMS;
    static constexpr qint64 SLOTS_PER_USE = 10;
    static constexpr qint64 DEFAULT_CAPACITY = 100;
    static constexpr qint64 NOT_AN_EXPANSION = 999;

    // The id without "_bound" when that is an expansion id, else the id.
    static QString base_id(const QString& id);
    static bool is_expansion(const QString& id);
    // Uses left before the limit: NOT_AN_EXPANSION for other items.
    static qint64 remaining(const QString& id, const GameSnapshot& game);
    // The most one request may use: the smallest of 999, the count and remaining.
    static qint64 max_use(const QString& id, qint64 count, const GameSnapshot& game);
    // "背包 120 / 500 格"; empty for other items.
    static QString capacity_text(const QString& id, const GameSnapshot& game);

    expansion_rules() = delete;

private:
    static const Item* _find(const QString& id);
    static qint64 _capacity(const Item& item, const GameSnapshot& game);
};
