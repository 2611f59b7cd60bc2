#pragma once

#include <QGraphicsObject>
#include <QPixmap>
#include <QSizeF>
#include <QString>

// A generic prop for a map without art of its own: a pond for water, bamboo or pines for a
// grove, a rock for anything else, from the manifest's reusable props, its bottom centre at
// its position. It takes its picture when it enters the scene; without one it draws a simple
// shape of its kind.
class GameWorldProp : public QGraphicsObject {
    Q_OBJECT
public:
    explicit GameWorldProp(QGraphicsItem* parent = nullptr);

    QString kind;      // the obstacle's kind
    QSizeF footprint;  // view units
    QString theme_id;

    // The manifest prop the kind is drawn with: "pond", "bamboo", "pine" or "rock".
    QString picture_name() const;
    // The drawn size, view units.
    QSizeF drawn_size() const;
    const QPixmap& picture() const { return _picture; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void _draw_stand_in(QPainter* painter, const QRectF& rect) const;

    QPixmap _picture;
};
