#pragma once

#include <QGraphicsObject>
#include <QPixmap>
#include <QString>

// A picture placed in the world view: its position is its foot (the depth point in the sorted
// layer) and the picture is stretched over a rectangle given relative to that position, in
// view units. Drawn with nearest-neighbour filtering, like every map picture.
class WorldPicture : public QGraphicsObject {
    Q_OBJECT
public:
    explicit WorldPicture(QGraphicsItem* parent = nullptr);

    // `path` is the picture's resource path ("" for a picture made at run time).
    void set_picture(const QPixmap& picture, const QString& path);
    const QPixmap& picture() const { return _picture; }
    const QString& picture_path() const { return _path; }

    // Where the picture lies relative to the position, view units.
    void set_drawn_rect(const QRectF& rect);
    const QRectF& drawn_rect() const { return _rect; }
    // Stretched to size with its top-left corner at the position.
    void anchor_top_left(QSizeF size) { set_drawn_rect({{0, 0}, size}); }
    // Stretched to size with the middle of its bottom edge at the position.
    void anchor_bottom_centre(QSizeF size)
    {
        set_drawn_rect({-size.width() / 2, -size.height(), size.width(), size.height()});
    }

    QRectF boundingRect() const override { return _rect; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QPixmap _picture;
    QString _path;
    QRectF _rect;
};
