#pragma once

#include <QGraphicsItem>

// The tutorial guide's pulsing golden ring on the map's guide point, flattened like the
// ground: a faint disc, a ring whose opacity pulses with the monotonic clock, and a quieter
// inner ring.
class guide_ring : public QGraphicsItem {
public:
    static constexpr double RADIUS = 40.0;
    static constexpr double INNER_RADIUS = 28.0;
    static constexpr double PULSE_RATE = 0.004;  // radians per millisecond

    explicit guide_ring(QGraphicsItem* parent = nullptr);

    // The ring's pulse follows the monotonic milliseconds.
    void set_time_ms(double ms);
    double ring_opacity() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    double _time_ms = 0.0;
};
