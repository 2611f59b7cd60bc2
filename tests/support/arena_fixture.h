#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// Arena boards, board rows, shop offers, battle reports and dungeon entries as the game
// server sends them, for the arena and dungeon screens' tests.
class ArenaFixture {
public:
    static constexpr const char* SELF_ID = "char-1001";

    // A board row; `extra` keys win over the defaults.
    static QJsonObject row(const QString& id, qint64 rank, qint64 power, const QJsonObject& extra = {});
    // A board of one page; `extra` keys win over the defaults.
    static QJsonObject board(const QJsonArray& rows, const QJsonObject& extra = {});
    // The page around the own place: ten rows, the own one eighth.
    static QJsonObject nearby_board();
    static QJsonObject offer(const QString& id, const QString& kind, qint64 price, bool owned = false);
    static QJsonArray shop();
    static QJsonObject report(const QString& kind, const QString& result, const QJsonObject& extra = {});
    static QJsonObject dungeon(const QString& id, qint64 maximum_players, qint64 remaining, qint64 minimum_realm,
                               const QJsonObject& extra = {});
};
