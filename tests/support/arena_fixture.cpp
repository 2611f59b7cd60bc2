/*
 * Builds arena and dungeon records from default fields that a caller can override. Rows feed
 * boards and offers feed the shop, while merged() gives most builders their override rule. The
 * values are fixed or computed from the arguments, so equal calls give equal records.
 */
#include "support/arena_fixture.h"

namespace {

QJsonObject merged(QJsonObject base, const QJsonObject& extra)
{
    // insert() replaces a key already present, so the extra value wins. The merge is shallow: a
    // nested object or array in extra replaces the whole default one, not just the fields it
    // names.
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        base.insert(it.key(), it.value());
    }
    return base;
}

}  // namespace

QJsonObject ArenaFixture::row(const QString& id, qint64 rank, qint64 power, const QJsonObject& extra)
{
    return merged({{"id", id},
                   {"rank", rank},
                   {"name", QStringLiteral("道友%1").arg(rank)},
                   {"bot", false},
                   {"power", power},
                   {"challenge", true},
                   {"profession", "sword"},
                   {"appearance_id", "male"}},
                  extra);
}

QJsonObject ArenaFixture::board(const QJsonArray& rows, const QJsonObject& extra)
{
    return merged({{"rank", 8},
                   {"power", 0},
                   {"page", 0},
                   {"pages", 1},
                   {"nearby", false},
                   {"rows", rows},
                   {"buy_cost", 20},
                   {"week_reward", 300},
                   {"points", 120},
                   {"weekly_points", 350},
                   {"challenges_left", 3},
                   {"challenges_total", 5},
                   {"defense_unseen", 0}},
                  extra);
}

QJsonObject ArenaFixture::nearby_board()
{
    QJsonArray rows;
    for (int rank = 1; rank <= 24; ++rank) {
        const bool own = rank == 18;
        // Power falls by 400 per place: rank 1 has 19600, the own rank 18 has 12800 and rank 24
        // has 10400. The own row cannot be challenged, every third rank is a bot, which includes
        // 18, and ranks 21 to 24 carry sweep.
        rows.append(row(own ? QString(SELF_ID) : QStringLiteral("p%1").arg(rank), rank, 20000 - rank * 400,
                        {{"challenge", !own}, {"bot", rank % 3 == 0}, {"sweep", rank > 20}}));
    }
    return board(rows, {{"rank", 18}, {"page", 1}, {"pages", 5}, {"nearby", true}});
}

QJsonObject ArenaFixture::offer(const QString& id, const QString& kind, qint64 price, bool owned)
{
    // Any kind other than "gear" takes the title values, while the kind passed in is still stored
    // unchanged on the offer itself.
    const bool gear = kind == QLatin1String("gear");
    QJsonObject item{{"id", id},
                     {"name", gear ? QStringLiteral("论剑护腕") : QStringLiteral("论剑魁首")},
                     {"kind", gear ? "equipment" : "title"},
                     {"quality", gear ? "玄" : "称号"},
                     {"rank", gear ? 4 : 5}};
    // Only gear has a slot and a level; a title leaves these keys out, so readers meet both
    // shapes.
    if (gear) {
        item.insert("slot", "bracer");
        item.insert("level", 20);
    }
    return {{"id", id}, {"kind", kind}, {"price", price}, {"owned", owned}, {"item", item}};
}

QJsonArray ArenaFixture::shop()
{
    // The title is the one offer already owned. Prices are deliberately left unsorted, 300, 1000,
    // 120 and 80, so the order seen is the order sent.
    return {offer("arena-bracer", "gear", 300), offer("arena-title", "title", 1000, true),
            offer("arena-ring", "gear", 120), offer("arena-sash", "gear", 80)};
}

QJsonObject ArenaFixture::report(const QString& kind, const QString& result, const QJsonObject& extra)
{
    // The default ranks, 12 to 9, describe a climb, since a smaller number is a better place. They
    // do not follow the result argument, so a report of a loss has to pass its own ranks in extra.
    return merged({{"kind", kind},
                   {"result", result},
                   {"opponent", "云中客"},
                   {"old_rank", 12},
                   {"new_rank", 9},
                   {"points", 100},
                   {"at", 0}},
                  extra);
}

QJsonObject ArenaFixture::dungeon(const QString& id, qint64 maximum_players, qint64 remaining, qint64 minimum_realm,
                                  const QJsonObject& extra)
{
    // Limit and remaining count are independent: the limit stays 3 whatever remaining says, unless
    // extra changes it.
    return merged(
        {{"id", id},
         {"name", QStringLiteral("青云秘境")},
         {"recommended", "筑基一层"},
         {"maximum_players", maximum_players},
         {"description", "妖兽盘踞的秘境。"},
         {"minutes", 15},
         {"minimum_realm", minimum_realm},
         {"daily_remaining", remaining},
         {"daily_limit", 3},
         {"assist_points", 40},
         {"mechanics", "首领每30秒召唤分身。"},
         {"rewards", QJsonArray{QJsonObject{{"id", "mat-iron"}, {"name", "玄铁"}, {"kind", "material"}, {"rank", 2}}}}},
        extra);
}
