#pragma once

#include <QColor>
#include <QGraphicsItem>
#include <QPainterPath>
#include <QString>

// One floating combat text of the combat numbers layer: outlined glyphs in one colour. The
// layer makes all of them at start and reuses them, so a burst of hits makes no new item; the
// glyphs are cached as a picture and only redrawn when the text changes, while the layer moves,
// scales and fades the item every frame.
class combat_number_item : public QGraphicsItem {
public:
    static constexpr double OUTLINE = 4.0;
    static constexpr QColor OUTLINE_COLOUR{0x20, 0x27, 0x2c};

    explicit combat_number_item(QGraphicsItem* parent = nullptr);

    // Lays the text out at a pixel size; the scale origin becomes the text's centre.
    void set_text(const QString& text, const QColor& colour, int pixel_size);
    const QString& text() const { return _text; }
    QColor colour() const { return _colour; }
    int pixel_size() const { return _pixel_size; }
    double text_width() const { return _size.width(); }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QString _text;
    QColor _colour;
    int _pixel_size = 0;
    QSizeF _size;
    QPainterPath _path;
};
