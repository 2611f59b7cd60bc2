/*
 * Builds the JSON records and update frames of a synthetic crowd from nothing but an index, a
 * sequence number and an elapsed time, so the same arguments give the same frame. Ids made by id()
 * tie the records of entity() to the updates and events of update_frame().
 */
#include "diagnostics/synthetic_frames.h"

#include <QJsonArray>
#include <cmath>

namespace {

const char* const PROFESSIONS[] = {"tiangang", "sword", "talisman", "lingzhu"};
const char* const ABILITIES[] = {"tf_fire", "sword_strike", "lz_heal"};

QJsonObject position(QPointF at)
{
    return {{"x", at.x()}, {"y", at.y()}};
}

}  // namespace

QString synthetic_frames::id(const QString& prefix, int index)
{
    return prefix + '_' + QString::number(index);
}

QPointF synthetic_frames::entry_position(int index)
{
    // Index 23 falls in column 3 of row 1, which gives (454, 418).
    return {ORIGIN + (index % COLUMNS) * SPACING, ORIGIN + (index / COLUMNS) * SPACING};
}

QJsonObject synthetic_frames::entity(const QString& prefix, int index)
{
    // Indices 3, 7, 11 and so on are monsters; index 0 is a male player.
    const bool monster = index % 4 == 3;
    return {{"id", id(prefix, index)},
            {"kind", monster ? "monster" : "player"},
            {"name", QStringLiteral("测试%1").arg(index)},
            {"profession", PROFESSIONS[index % 4]},
            {"appearance", monster          ? "boar"
                           : index % 2 == 0 ? "male"
                                            : "female"},
            {"position", position(entry_position(index))},
            {"health_current", 500},
            {"mana_current", 100},
            {"state", "fight"},
            {"attributes", QJsonObject{{"health", 500}, {"mana", 100}, {"attack_speed", 1}}}};
}

QJsonObject synthetic_frames::update_frame(const QString& prefix, const QList<QPointF>& entered, qint64 sequence,
                                           double elapsed)
{
    const int count = int(entered.size());
    QJsonArray updates;
    for (int i = 0; i < count; ++i) {
        const QPointF base = entered.at(i);
        // Adding i to the angle puts neighbours one radian apart on their circles.
        const QPointF at(base.x() + std::sin(2.0 * elapsed + i) * RADIUS,
                         base.y() + std::cos(2.0 * elapsed + i) * RADIUS);
        // With sequence 23, actors 3, 13, 23 and so on report tick 46 and the others 0.
        updates.append(QJsonObject{{"entity_id", id(prefix, i)},
                                   {"position", position(at)},
                                   {"state", "attack"},
                                   {"facing", elapsed + i},
                                   {"attack_ready_tick", i % 10 == sequence % 10 ? 2 * sequence : 0}});
    }
    QJsonArray events;
    // With no actors the loop is skipped, so the modulo by count cannot divide by zero; a lone
    // actor targets itself.
    for (int i = 0; i < std::min(count, MAX_EVENTS); ++i) {
        // The index stays below 24, so ids of different frames cannot meet: sequence 7 gives 700
        // to 723.
        events.append(QJsonObject{{"id", sequence * 100 + i},
                                  {"source", id(prefix, i)},
                                  {"target", id(prefix, (i + 1) % count)},
                                  {"kind", i % 3 == 0 ? "cast" : "hit"},
                                  {"ability", ABILITIES[i % 3]},
                                  {"amount", 25}});
    }
    return {{"update", updates}, {"events", events}};
}
