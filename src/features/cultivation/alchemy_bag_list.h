#pragma once

#include "features/cultivation/alchemy_lookup.h"
#include "features/cultivation/alchemy_selection.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// What the herb bag lists: on 丹方 the recipes (bright when craftable, a lock text when
// locked), on 灵草 every herb the recipes use with its bag total, held ones first; in placing-only
// mode only the held herbs the target card takes. The signature names everything a cell shows,
// so the bag redraws only when it changes.
class alchemy_bag_list {
public:
    static const QStringList FILTERS;

    struct Cell {
        QJsonObject record;
        QString recipe;  // empty for a herb
        bool bright = false;
        QString lock;
        QString tooltip;  // recipes only; herbs keep the slot's own
    };

    struct Input {
        alchemy_lookup book;
        alchemy_selection selection;
        int filter = 0;
        bool placeable_only = false;
        QString search;
    };

    explicit alchemy_bag_list(const Input& input);

    QList<Cell> cells;
    QString empty_text;
    QJsonArray signature;

private:
    void _recipes(const Input& input, const QString& keyword);
    void _herbs(const Input& input, const QString& keyword);
    QJsonObject _herb_record(const alchemy_lookup& book, const QString& id) const;
};
