#pragma once

#include <QList>
#include <QString>

// One administrator action kind: its caption, the amount's upper limit (0: no amount), the
// five quick amounts, the verb of the review text and whether the review warns.
struct gm_action_kind {
    QString kind;
    QString caption;
    int limit = 0;
    QList<int> quick_amounts;
    QString verb;
    bool dangerous = false;

    static constexpr int MONEY_LIMIT = 1000000;
    static constexpr int ITEM_LIMIT = 100;
    static constexpr int DEDUCT_ITEM_LIMIT = 999;

    // The kinds of the grant and deduct tabs, in chip order.
    static const QList<gm_action_kind>& grants();
    static const QList<gm_action_kind>& deductions();
    static const gm_action_kind& mail();
    static const gm_action_kind& broadcast();
    // The kind of that name; an empty record (limit 0) for an unknown one.
    static gm_action_kind find(const QString& kind);

    // The number, or from 10000 on its whole ten-thousands followed by "万".
    static QString quick_caption(int amount);
};
