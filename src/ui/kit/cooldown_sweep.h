#pragma once

#include <QPolygonF>
#include <QWidget>

// The dark pie over a round button while it cools down: `ratio` is the share of the cooldown
// still to run. As it falls the clear part grows clockwise from 12 o'clock. It is shown only
// while the ratio is above 0, ignores the pointer, and redraws only when the ratio really
// changes, so the HUD may set it every frame.
class cooldown_sweep : public QWidget {
    Q_OBJECT
public:
    static constexpr double FULL_FROM = 0.995;
    static constexpr int MAX_SEGMENTS = 48;
    static constexpr double OPACITY = 0.55;

    explicit cooldown_sweep(QWidget* parent = nullptr);

    double ratio() const { return _ratio; }
    void set_ratio(double ratio);

    // What is filled for a ratio in a square of side `side`: nothing, the whole disc, or the
    // pie (the centre, then its rim points clockwise).
    struct Shade {
        bool disc = false;
        QPolygonF pie;
        bool empty() const { return !disc && pie.isEmpty(); }
    };
    static Shade shade(double ratio, double side);
    static double radius_for(double side) { return side / 2.0 - 2.0; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double _ratio = 0.0;
};
