/*
 * Turns a unit's manifest entry into the measures and row choices needed to draw its sheets,
 * putting defaults in place of absent or malformed values. The cell is settled before the pivot,
 * whose default depends on it, and the stored row names before the eight placements that search
 * them.
 */
#include "world/effects/combat_ink_unit_layout.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "world/effects/combat_art.h"

#include <QJsonArray>
#include <QStringList>
#include <optional>

namespace {

// A [first, second] pair of numbers, else nothing.
std::optional<QPointF> number_pair(const QJsonValue& value)
{
    const QJsonArray pair = value.toArray();
    // A value that isn't an array becomes an empty one and fails the size test.
    if (pair.size() != 2 || !pair[0].isDouble() || !pair[1].isDouble()) {
        return std::nullopt;
    }
    return QPointF(pair[0].toDouble(), pair[1].toDouble());
}

QStringList names(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& name : value.toArray()) {
        list << name.toString();
    }
    return list;
}

}  // namespace

CombatInkUnitLayout CombatInkUnitLayout::from_unit(const QJsonObject& unit)
{
    CombatInkUnitLayout layout;
    layout.directions = checked_number::to_int(json::integer(unit, "directions", DEFAULT_DIRECTIONS));
    const double body_px = json::number(unit, "body_px");
    // Brings bodies of different pixel heights to one size: a body twice REFERENCE_BODY gets 0.5.
    // A missing or zero height keeps 1.0 and avoids the division.
    layout.scale = body_px > 0 ? combat_art::REFERENCE_BODY / body_px : 1.0;
    layout.stride = json::number(unit, "stride_per_frame");

    const QJsonObject walk = json::object(json::object(unit, "actions"), "walk");
    const std::optional<QPointF> cell = number_pair(walk.value("cell"));
    if (cell && cell->x() > 0 && cell->y() > 0) {
        layout.cell = QSize(checked_number::whole<int>(cell->x()), checked_number::whole<int>(cell->y()));
    }
    const std::optional<QPointF> pivot = number_pair(walk.value("pivot"));
    // Without a valid pivot the foot point is centred, 10 above the cell's lower edge: a 200 x 160
    // cell gives (100, 150).
    layout.pivot = pivot ? *pivot : QPointF(layout.cell.width() / 2.0, layout.cell.height() - DEFAULT_FOOT_MARGIN);

    const QStringList stored =
        walk.contains("directions") ? names(walk.value("directions")) : QStringList{"down", "left", "right", "up"};
    const QJsonObject mirrored = json::object(walk, "mirrored");
    for (int i = 0; i < 8; ++i) {
        const QString direction = combat_art::DIRECTIONS8[i];
        // A stored row wins over a mirror entry. With rows "down", "left", "up" and "right"
        // mirrored from "left", "right" draws row 1 flipped.
        if (const qsizetype row = stored.indexOf(direction); row >= 0) {
            layout.placements[i] = {int(row), false};
            continue;
        }
        const QString source = json::text(mirrored, direction);
        // The test for an empty source matters because a row name that isn't a string is stored as
        // empty text, which a direction without a mirror would otherwise match.
        if (const qsizetype row = stored.indexOf(source); !source.isEmpty() && row >= 0) {
            layout.placements[i] = {int(row), true};
        }
        // Anything else (also a mirror of a direction the sheet does not store) draws row 0.
    }
    return layout;
}
