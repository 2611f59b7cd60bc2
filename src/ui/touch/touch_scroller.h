#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>

class FrameClock;
class QMouseEvent;
class QTouchEvent;
class QWindow;
class button_feedback;

// The touch scrolling of the touch layer: one finger that moves 12 pixels over a watched
// control scrolls the scroll area (or rich-text area) around it, and a quick lift flings it.
// It sees the window's touch events before any control does, and swallows the pointer
// events the platform makes from a touch that scrolls, so nothing under the finger is
// pressed by a scroll.
class touch_scroller : public QObject {
    Q_OBJECT
public:
    static constexpr double DRAG_THRESHOLD = 12.0;
    static constexpr double SKILL_HOLD_MS = 280.0;
    static constexpr double MIN_DRAG_SECONDS = 0.016;
    static constexpr double RELEASE_GAP_MS = 100.0;  // a lift later than this after the last move does not fling
    static constexpr double FLING_MIN_SPEED = 5.0;
    static constexpr double FLING_DECELERATION = 2600.0;
    static const char* const BOUND_MARK;       // "touch_scroll_bound": touches of this control are watched
    static const char* const SKILL_ICON_MARK;  // "skill_icon": a drag-and-drop source held to drag

    touch_scroller(FrameClock& clock, button_feedback& feedback, std::function<bool()> drag_active,
                   QObject* parent = nullptr);

    // A touch event for `window`, whose top control is `root`; true when it is consumed.
    bool touch_event(QWindow* window, QWidget* root, QTouchEvent* event);
    // A pointer event for a window; true when it is consumed (one made from a scrolling touch).
    bool pointer_event(QMouseEvent* event);
    // Back to idle: no finger, no drag, no fling.
    void reset();

    bool tracking() const { return _finger >= 0; }
    bool dragging() const { return _dragging; }
    QPointF velocity() const { return _velocity; }
    QWidget* target() const { return _target; }

    // The area a touch on `control` scrolls, or nullptr.
    static QWidget* scroll_target_for(QWidget* control);
    static bool is_rich_text_area(const QWidget* control);
    static bool is_scroll_area(const QWidget* control);
    static bool is_text_field(const QWidget* control);

Q_SIGNALS:
    void scroll_started(QWidget* target);
    void scroll_ended(QWidget* target);

private:
    void _press(QWidget* root, const QPointF& position, int finger);
    bool _drag(const QPointF& position);
    bool _release(bool cancelled);
    void _begin_scroll();
    void _cancel_pointer_press();
    void _scroll_by(const QPointF& movement);
    void _fling_frame(double dt_seconds);
    void _run_fling(bool on);
    bool _target_alive() const;

    FrameClock& _clock;
    button_feedback& _feedback;
    std::function<bool()> _drag_active;
    QPointer<QWidget> _target;
    QPointer<QWindow> _window;
    int _finger = -1;
    QPointF _last_position;
    double _distance = 0.0;
    bool _dragging = false;
    QPointF _velocity;
    QPointF _remainder;          // fractions of a pixel not yet scrolled
    double _target_scale = 1.0;  // on-screen scale of the target's pixels
    double _last_drag_ms = 0.0;
    double _start_ms = 0.0;
    bool _pointer_suppressed = false;
    int _suppression_generation = 0;
    bool _pointer_pressed = false;
    bool _skill_source = false;
    QMetaObject::Connection _fling_connection;
};
