#pragma once

#include "hud/touch/game_touch_action_button.h"

#include <QPointF>
#include <functional>

// A touch button that turns a drag into an aim: the skill buttons and the dodge button of the
// exploration HUD. A hold starts at the button's centre; once the finger (or the desktop
// mouse) has travelled more than DRAG_START the hold is aiming for good, and the aim vector is
// the travel over `aim_radius`, at most 1 long. The release reports whether to cast and
// whether it was aimed; a release over the cancel zone casts nothing. With aiming off the
// button is instant: it reports a cast at touch down and nothing else. Points are in the
// coordinates of the button's canvas (its top-level control). It never fires `clicked`.
class skill_aim_button : public GameTouchActionButton {
    Q_OBJECT
public:
    static constexpr double DRAG_START = 18.0;
    static constexpr double DEFAULT_AIM_RADIUS = 150.0;
    static constexpr QVector4D HELD_TINT{1.15f, 1.10f, 1.0f, 1.0f};

    explicit skill_aim_button(FrameClock& clock, QWidget* parent = nullptr);

    bool aim_enabled() const { return _aim_enabled; }
    void set_aim_enabled(bool on) { _aim_enabled = on; }
    double aim_radius() const { return _aim_radius; }
    void set_aim_radius(double radius) { _aim_radius = radius; }
    // Answers true for a canvas point where a release must cancel.
    void set_cancel_test(std::function<bool(const QPointF&)> test) { _cancel_test = std::move(test); }

    // A hold with aiming enabled is running.
    bool active() const { return _active && !_instant; }
    // A hold is running and has passed DRAG_START.
    bool aiming() const { return _active && _aiming; }
    QPointF origin() const { return _origin; }
    QPointF offset() const { return _offset; }
    QPointF last_point() const { return _last_point; }
    QPointF released_offset() const { return _released_offset; }
    bool mouse_hold() const { return _mouse_hold; }

    // Ends any hold; an aiming hold reports (false, false).
    void cancel_touch() override;

    bool read_touch(QWindow* window, const QEventPoint& point) override;
    bool read_pointer(QWindow* window, QMouseEvent* event) override;

Q_SIGNALS:
    void aim_started();
    void aim_changed(QPointF offset, bool aiming);
    void aim_finished(bool cast, bool aiming);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void _begin(const QPointF& point);
    void _drag(const QPointF& point);
    void _release(const QPointF& point);
    void _reset_hold();
    bool _desktop_mouse(const QMouseEvent* event) const;

    bool _aim_enabled = true;
    double _aim_radius = DEFAULT_AIM_RADIUS;
    std::function<bool(const QPointF&)> _cancel_test;
    bool _active = false;
    bool _instant = false;
    bool _mouse_hold = false;
    bool _aiming = false;
    QPointF _origin;
    QPointF _offset;
    QPointF _released_offset;
    QPointF _last_point;
};
