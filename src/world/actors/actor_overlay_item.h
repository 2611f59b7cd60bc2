#pragma once

#include <QGraphicsItem>
#include <functional>

class QPainter;

// A child item drawn over an actor by an effect that paints itself (revival protection, a
// breakthrough aura) in the actor's coordinates.
class ActorOverlayItem : public QGraphicsItem {
public:
    using Painter = std::function<void(QPainter*)>;
    using Bounds = std::function<QRectF()>;

    ActorOverlayItem(Painter painter, Bounds bounds, QGraphicsItem* parent);

    QRectF boundingRect() const override { return _bounds(); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override { _paint(painter); }
    // Bounds may have changed: tell the scene before the next paint.
    void changed();

private:
    Painter _paint;
    Bounds _bounds;
};
