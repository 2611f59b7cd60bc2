#pragma once

#include <QWidget>

class QPainter;

// The reticle drawn over the whole target-switch button: a coral ring with four ticks and a
// centre dot, a pale arc with an arrowhead over the top (the "turn to the next" sign) and the
// caption "切换". It lets pointer events through.
class TargetGlyph : public QWidget {
    Q_OBJECT
public:
    static constexpr double RADIUS_SHARE = 0.22;
    static constexpr int CENTRE_LIFT = 6;

    explicit TargetGlyph(QWidget* button);

    // The reticle's centre and ring radius in the button's coordinates.
    QPointF centre() const;
    double radius() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _paint_reticle(QPainter& painter) const;
    void _paint_turn_arrow(QPainter& painter) const;
    void _paint_caption(QPainter& painter) const;
};
