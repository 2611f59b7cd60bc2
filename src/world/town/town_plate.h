#pragma once

#include <QColor>
#include <QGraphicsItem>
#include <QPainterPath>
#include <QString>

// One name plate of the town hotspots: a line of text with a dark outline, centred on its
// position with its bottom there, that ignores input. Plates do not change once made, so each
// is drawn once into a cached picture at the view's resolution instead of stroking its glyphs
// every frame.
class town_plate : public QGraphicsItem {
public:
    static constexpr double OUTLINE_WIDTH = 5.0;
    static QColor outline_color() { return QColor::fromRgbF(0.08f, 0.1f, 0.09f, 0.92f); }

    town_plate(const QString& text, int pixel_size, const QColor& color, QGraphicsItem* parent = nullptr);

    const QString& text() const { return _text; }
    const QColor& color() const { return _color; }
    int pixel_size() const { return _pixel_size; }
    // The plate's own size (the text's advance and line height), view units.
    QSizeF size() const { return _size; }
    // The height a plate of this pixel size takes, whatever its text.
    static double height_of(int pixel_size);
    // Where the plate lies in the view: centred on its position, bottom at it.
    QRectF plate_rect() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QString _text;
    QColor _color;
    int _pixel_size;
    QSizeF _size;
    QPainterPath _path;
};
