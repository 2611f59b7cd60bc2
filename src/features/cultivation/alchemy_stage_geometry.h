#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

// Where everything on the furnace stage stands for a stage size: the five herb cards in two
// columns of three rows around the furnace, the furnace card at the bottom right, the furnace
// with its altar and flame in the middle, the product card on the furnace body and the pill
// above it. A pure function of the size; the stage rounds to whole pixels when it places.
struct alchemy_stage_geometry {
    static constexpr double MARGIN = 6.0;
    static constexpr double CARD_TAB = 24.0;
    static constexpr double CARD_GAP = 10.0;

    double side = 0.0;
    QList<QRectF> herb_cards;  // the five herb cards in card order
    QRectF info;               // the furnace card
    QRectF product;
    QRectF furnace;
    QRectF altar;
    QRectF flame;
    QRectF pill;

    static alchemy_stage_geometry compute(QSizeF area);
};
