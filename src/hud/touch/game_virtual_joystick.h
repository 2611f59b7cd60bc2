#pragma once

#include "ui/touch/raw_input_reader.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <functional>

// The floating stick of the landscape HUD. A finger that comes down on the stick, or anywhere
// in its zone outside the excluded rectangles, holds it; a touch away from the rest centre
// moves the stick there (kept inside the zone). `direction` (screen axes, y down) is zero in
// the dead zone, 0.45 long just outside it and rises to 1 at FULL_SPEED. It reads touches and
// the real mouse in the first input pass; whoever disables it calls `cancel`. Zone, exclusions
// and points are in the coordinates of its canvas (its top-level control). Since the stick
// comes to the finger anywhere in the zone, it is drawn on a face that covers the zone (a
// sibling just above it that lets the pointer through).
class GameVirtualJoystick : public QWidget, public raw_input_reader {
    Q_OBJECT
public:
    static constexpr double DEAD_ZONE = 0.12;
    static constexpr double FULL_SPEED = 0.45;   // offset from which the speed is 1
    static constexpr double MIN_SPEED = 0.45;    // speed just outside the dead zone
    static constexpr double BASE_RADIUS = 0.42;  // of the width; also the re-centring distance
    static constexpr double OFFSET_UNIT = 0.36;
    static constexpr double KNOB_TRAVEL = 0.28;
    static constexpr double KNOB_RADIUS = 0.16;
    static constexpr double IDLE_OPACITY = 0.72;
    static constexpr double ARC_HALF_SPAN = 0.5;  // radians to each side of the heading
    static constexpr int ARC_WIDTH = 5;

    explicit GameVirtualJoystick(QWidget* parent = nullptr);
    ~GameVirtualJoystick() override;

    QPointF direction() const { return _direction; }
    bool enabled() const { return _enabled; }
    void set_enabled(bool on) { _enabled = on; }
    QRectF zone() const { return _zone; }
    void set_zone(const QRectF& zone);
    // Rectangles inside the zone where the stick may not start, asked on every touch down.
    void set_exclusions(std::function<QList<QRectF>()> exclusions) { _exclusions = std::move(exclusions); }

    // Whether a touch at this canvas point may start the stick.
    bool accepts(const QPointF& point) const;
    // Back to rest: no direction, no hold, the stick at its rest centre.
    void cancel();

    bool active() const { return _active; }
    int finger() const { return _finger; }
    // The stick centre and the knob vector (length at most 1), in the stick's coordinates.
    QPointF centre() const { return _centre; }
    QPointF knob() const { return _knob; }
    QPointF rest_centre() const { return QPointF(width() / 2.0, height() / 2.0); }

    // Draws the stick in its own coordinates.
    void paint_stick(QPainter& painter) const;
    // The control the stick is drawn on (a sibling covering the zone), or nullptr.
    QWidget* face() const { return _face; }

    bool read_touch(QWindow* window, const QEventPoint& point) override;
    bool read_pointer(QWindow* window, QMouseEvent* event) override;
    void drop_touches() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool _live() const;
    bool _shown_in(const QWindow* window) const;
    QPointF _canvas_point(const QPointF& window_point) const;
    QRectF _canvas_rect() const;
    void _begin(const QPointF& point);
    void _update(const QPointF& point);
    void _redraw();
    void _make_face();
    void _place_face();

    QPointF _direction;
    bool _enabled = true;
    QRectF _zone;
    std::function<QList<QRectF>()> _exclusions;
    int _finger = -1;
    bool _mouse_hold = false;
    bool _active = false;
    QPointF _centre;
    QPointF _knob;
    QPointer<QWidget> _face;  // a sibling, owned by the parent
};
