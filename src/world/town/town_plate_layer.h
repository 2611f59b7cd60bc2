#pragma once

#include <QGraphicsObject>

// The invisible parent of the town hotspots' plates ("TownLabels"), a top-level item of the
// world scene so its depth lifts the plates above actors and props but below the effects.
class town_plate_layer : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr double DEPTH = 3;

    town_plate_layer()
    {
        setObjectName("TownLabels");
        setZValue(DEPTH);
        setAcceptedMouseButtons(Qt::NoButton);
    }

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};
