#pragma once

#include <QJsonObject>
#include <QPointF>
#include <QSize>
#include <array>

// How one unit's body sheets are laid out, worked out once from its manifest entry: every
// action sheet of a unit shares the cell, foot point and row order of its walk sheet.
struct CombatInkUnitLayout {
    static constexpr int DEFAULT_CELL = 128;
    static constexpr int DEFAULT_FOOT_MARGIN = 10;
    static constexpr int DEFAULT_DIRECTIONS = 4;

    // The sheet row one of the eight directions is drawn from, flipped or not.
    struct Placement {
        int row = 0;
        bool mirrored = false;
        bool operator==(const Placement&) const = default;
    };

    int directions = DEFAULT_DIRECTIONS;
    QSize cell{DEFAULT_CELL, DEFAULT_CELL};
    QPointF pivot{DEFAULT_CELL / 2.0, DEFAULT_CELL - DEFAULT_FOOT_MARGIN};
    double scale = 1.0;
    double stride = 0.0;
    std::array<Placement, 8> placements{};

    // An empty entry (a unit the manifest lacks) gives every default.
    static CombatInkUnitLayout from_unit(const QJsonObject& unit);
};
