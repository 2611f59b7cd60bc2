#pragma once

#include "ui/kit/button_feedback.h"
#include "ui/touch/drag_controller.h"
#include "ui/touch/raw_input_router.h"
#include "ui/touch/touch_scroller.h"

#include <QList>
#include <QObject>
#include <QPointer>

class FrameClock;
class QAbstractButton;
class QDrag;
class QWidget;
class QWheelEvent;
class QWindow;

// The touch layer: one object for the whole run that gives every control of the
// application its phone feel without any screen asking for it. It dresses each control once,
// those present when it starts and each one added later (at the next idle moment, so a
// caption set right after adding counts): press feedback on buttons, the red close skin on
// close buttons, tall check boxes drawn large in the game's colours (`touch_check_style`), text
// fields that give up the keyboard after a submit, hidden scroll bars and touch scrolling with a
// fling (`touch_scroller`), a wheel that scrolls past sliders and lists rather than turning them.
// It reads the window's
// touches below the first-pass readers (`raw_input_router`), so it never sees the fingers they
// hold. It also runs the in-app drag and drop (`drag_controller`), which takes a held touch
// only once the scrolling has let go of it.
class mobile_ui : public QObject, public raw_input_router::layer {
    Q_OBJECT
public:
    static constexpr int CHECK_BOX_MIN_HEIGHT = 60;
    static const char* const DRESSED_MARK;  // "touch_dressed": visited once, never judged again
    static const char* const SUBMIT_MARK;   // "submit_releases_focus"

    explicit mobile_ui(FrameClock& clock, QObject* parent = nullptr);
    ~mobile_ui() override;

    static bool is_close_caption(const QString& caption);
    // Sliders, drop-down lists and number boxes: the wheel scrolls past them.
    static bool takes_values(const QObject* object);

    button_feedback& feedback() { return _feedback; }
    touch_scroller& scroller() { return _scroller; }
    drag_controller& drags() { return _drag_controller; }
    // A drag-and-drop is under way (the platform's or an in-app one).
    bool drag_active() const;

    bool layer_touch(QWindow* window, QTouchEvent* event) override;
    bool layer_pointer(QWindow* window, QMouseEvent* event) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _queue(QObject* object);
    void _dress_queued();
    void _visit(QWidget* root);
    void _dress(QWidget* control);
    void _dress_button(QAbstractButton* button);
    void _dress_scrolling(QWidget* control);
    static void _scroll_holder(QWidget* control, QWheelEvent* wheel);

    button_feedback _feedback;
    touch_scroller _scroller;
    drag_controller _drag_controller;
    QList<QPointer<QObject>> _queued;
    QList<QPointer<QDrag>> _drags;
    bool _dress_pending = false;
};
