#pragma once

#include "data/game_snapshot.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

// The cultivation pills (培元丹 below foundation, 凝元丹 during foundation): which records are
// one, their tier by the id's ending, the gain each tier states, the realm window they may be
// taken in and the daily allowance both families share. The server applies the pill; these
// rules only disable what it would refuse and explain it. Functions only; no instance.
class cultivation_pill_rules {
public:
    struct Gain {
        int percent;
        qint64 least;
    };
    struct Family {
        QString key;
        int from_stage;   // usable from this realm stage
        int until_stage;  // up to, not including
        QString label;
        QString too_high;
        QString too_low;    // empty: no lower bound to explain
        QList<Gain> gains;  // by tier 0..3
    };
    static const QList<Family> CULTIVATION_PILLS;
    // Id endings of tiers 0..3; an id without one is tier 1.
    static const QStringList PILL_TIER_SUFFIX;
    static constexpr int DEFAULT_TIER = 1;

    // The family key of the record, or an empty text when it is no cultivation pill.
    static QString cultivation_pill_base(const QJsonObject& record);
    // -1 for no cultivation pill, else 0..3.
    static int peiyuan_tier(const QJsonObject& record);
    // "筑基以下服用，获得修为：下一境界所需修为的3%（至少300）"; empty for no pill.
    static QString peiyuan_gain_text(const QJsonObject& record);
    // Why the realm stage in `cultivation` forbids the pill; empty when it does not (or the
    // record holds no stage).
    static QString realm_block(const QJsonObject& record, const QJsonObject& cultivation);
    // The pills still allowed today, when the alchemy section says.
    static std::optional<qint64> daily_allowance(const GameSnapshot& game);

    cultivation_pill_rules() = delete;

private:
    static const Family* _family(const QJsonObject& record);
    static const Family* _by_key(const QString& key);
};
