#pragma once

#include <QGraphicsObject>
#include <QPixmap>

// The floor of every arena: one picture over a fixed 1280 by 624 view units, whatever the
// arena map's size. The picture is loaded once and kept for the run.
class arena_ground : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr const char* PICTURE_PATH = "assets/maps/instances/arena.webp";
    static constexpr QRectF AREA{0, 0, 1280, 624};

    explicit arena_ground(QGraphicsItem* parent = nullptr);

    const QPixmap& picture() const { return _picture; }

    QRectF boundingRect() const override { return AREA; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    QPixmap _picture;
};
