#pragma once

#include <QJsonObject>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

class QPainter;

// The header band of an item card: a dark gradient with an accent by kind and the item's
// picture in its right part. When no picture can be had it draws a figure instead (a sword
// for weapons and slotless gear, a chest for chests, a pouch for anything else). It ignores
// the pointer, clips its drawing and keeps its own copy of the record.
class item_header_art : public QWidget {
    Q_OBJECT
public:
    enum Figure { SWORD, CHEST, POUCH };
    static constexpr int HEIGHT = 180;

    explicit item_header_art(const QJsonObject& data, QWidget* parent = nullptr);

    const QJsonObject& data() const { return _data; }
    const QPixmap& picture() const { return _picture; }
    static QColor accent_for(const QJsonObject& data);
    static Figure figure_for(const QJsonObject& data);
    // Where the picture lands in a band of that size, aspect kept and centred.
    static QRectF picture_box(QSizeF band);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _draw_figure(QPainter& painter) const;
    static void _draw_sword(QPainter& painter);
    static void _draw_chest(QPainter& painter);
    static void _draw_pouch(QPainter& painter);

    QJsonObject _data;
    QPixmap _picture;
};
