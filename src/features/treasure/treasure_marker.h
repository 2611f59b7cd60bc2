#pragma once

#include <QGraphicsObject>
#include <QMetaObject>
#include <QPixmap>

class FrameClock;

// A treasure spot on the world view: a faint gold ring, squashed like the ground, that is
// the circle of DEFAULT_RADIUS map units around the spot, and the marker glyph standing on
// it, which pulses without end (brighter and 6 % larger, then back, 1.2 s each way). The
// pulse runs on the frame clock and pauses while the marker is hidden.
class treasure_marker : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr double DEFAULT_RADIUS = 140.0;
    static constexpr double MARKER_WIDTH = 96.0;
    static constexpr double PULSE_SECONDS = 1.2;
    static constexpr double PULSE_GROWTH = 0.06;
    static constexpr int RING_SEGMENTS = 64;
    static constexpr const char* GLYPH_PATH = "assets/ui/treasure/marker.png";

    explicit treasure_marker(FrameClock* clock = nullptr, QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // 0 at rest, 1 at the brightest and largest.
    double pulse() const;
    // The glyph picture: the resource's, else one drawn in code.
    static const QPixmap& glyph();

private:
    void _advance(double seconds);
    QRectF _glyph_rect(double scale) const;

    double _phase = 0.0;
};
