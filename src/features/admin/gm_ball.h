#pragma once

#include "ui/touch/raw_input_reader.h"

#include <QPoint>
#include <QSize>
#include <QWidget>

// The floating "GM" button. It can be dragged anywhere inside its parent's view and stays
// clear of the edges; a press and release that never moved more than DRAG_THRESHOLD units is
// a tap and raises `activated`. A finger is read in the application's first input pass, where
// the window sees it (the button is drawn inside scaled holders, which pass no touches on), and
// the mouse events the platform makes from it are ignored: a touch counts once.
class gm_ball : public QWidget, public raw_input_reader {
    Q_OBJECT
public:
    static constexpr int SIDE = 68;
    static constexpr int RADIUS = 32;
    static constexpr int RING_RADIUS = 31;
    static constexpr int RING_WIDTH = 2;
    static constexpr int TEXT_SIZE = 24;
    static constexpr int DRAG_THRESHOLD = 9;
    static constexpr int START_RIGHT = 88;
    static constexpr int START_TOP = 180;
    static constexpr int MARGIN_LEFT = 12;
    static constexpr int MARGIN_TOP = 48;
    static constexpr int MARGIN_RIGHT = 12;
    static constexpr int MARGIN_BOTTOM = 32;

    // Placed at its start position inside the parent, which it follows when resized.
    explicit gm_ball(QWidget* parent);

    // The corner position nearest to `corner` that keeps the button inside a view of that size.
    static QPoint clamped(QPoint corner, QSize view);
    bool dragging() const { return _dragging; }

    bool read_touch(QWindow* window, const QEventPoint& point) override;
    void drop_touches() override;

Q_SIGNALS:
    void activated();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _press(QPoint parent_point);
    void _move(QPoint parent_point);
    void _release();

    int _finger = -1;
    bool _holding = false;
    bool _dragging = false;
    QPoint _press_point;
    QPoint _start_position;
};
