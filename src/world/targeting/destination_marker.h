#pragma once

#include <QGraphicsItem>

// The ring shown where a walk was sent: a pale gold ring flattened like the ground, fully
// opaque for its first second and fading over its last, with a dot in its middle.
class destination_marker : public QGraphicsItem {
public:
    static constexpr double LIFE = 2.0;
    static constexpr double RADIUS = 17.0;
    static constexpr double DOT_RADIUS = 3.0;

    explicit destination_marker(QGraphicsItem* parent = nullptr);

    void show_at(QPointF drawn);
    void hide_now();
    // Counts the time down; the marker redraws while time is left.
    void advance_time(double seconds);
    double seconds_left() const { return _left; }
    // The ring's opacity: the smaller of 1 and the seconds left.
    double ring_opacity() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    double _left = 0.0;
};
