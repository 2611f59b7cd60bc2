#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class FrameClock;
class QPainter;
class exploration_skill_cluster;
class skill_aim_button;

// The drawing layer of the landscape HUD that shows a held drag-aim button's aim: the aim
// disc around the button, the knob under the finger, the heading and, once the finger drags,
// the cancel zone, which turns red and grows while the finger is over it. It fills the HUD's
// inner area above everything and lets pointer events through. Each frame it follows the
// cluster: the target switch fades while an aim is dragged, and a phone vibrates once each
// time the finger enters the cancel zone.
class AimOverlay : public QWidget {
    Q_OBJECT
public:
    static constexpr int VIBRATION_MS = 25;
    static constexpr double SWITCH_AIMING_OPACITY = 0.15;
    static constexpr double HOT_GROWTH = 1.18;
    static constexpr double DEAD_ZONE_SHARE = 0.22;

    AimOverlay(FrameClock& clock, exploration_skill_cluster* cluster, QWidget* inner_area);

    bool hot() const { return _hot; }
    bool has_cancel_picture() const { return !_cancel.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _frame();
    void _paint_aim(QPainter& painter, const skill_aim_button& button, const QColor& accent) const;
    void _paint_knob(QPainter& painter, const skill_aim_button& button, QPointF knob, const QColor& accent) const;
    void _paint_cancel(QPainter& painter) const;

    QPointer<exploration_skill_cluster> _cluster;
    QPixmap _cancel;
    bool _hot = false;
};
