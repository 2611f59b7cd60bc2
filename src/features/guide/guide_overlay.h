#pragma once

#include "ui/touch/raw_input_reader.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class FrameClock;
class QPushButton;

// The spotlight of the tutorial guide: shades the whole play screen except a hole around the
// one control to use next (and a second hole when asked), outlines the hole with a pulsing
// gold frame, shows a caption and a bouncing arrow beside it and the skip button "跳过".
// Outside the holes it holds back every touch, click and key: its pointer hit area is
// everything but the holes, and in the first input pass it swallows what does not begin in a
// hole, per pointer (the finger index, -1 for the mouse). The cancel key and the skip button
// raise `skip_requested`. While `confirming` it stays drawn and takes no input. It decides
// nothing itself: the guide director points it and hides it.
class guide_overlay : public QWidget, public raw_input_reader {
    Q_OBJECT
public:
    static constexpr int CAPTION_SIZE = 21;
    static constexpr int CAPTION_OUTLINE = 5;
    static constexpr int CAPTION_HEIGHT = 64;
    static constexpr int CAPTION_MAX_WIDTH = 360;
    static constexpr QSize SKIP_SIZE{100, 52};
    static constexpr int SKIP_FONT = 22;
    static constexpr double PHASE_SPEED = 4.0;
    static constexpr double SHADE_OPACITY = 0.76;
    static constexpr const char* SKIP_TEXT = "跳过";

    guide_overlay(FrameClock& clock, QWidget* parent = nullptr);
    ~guide_overlay() override;

    // Shows the spotlight on a rectangle of the overlay's space.
    void point_at(const QRect& rect, const QString& caption, bool highlight = true, const QRect& secondary = {});

    bool confirming() const { return _confirming; }
    void set_confirming(bool confirming) { _confirming = confirming; }
    QRect target_rect() const { return _target; }
    QRect secondary_rect() const { return _secondary; }
    bool highlighted() const { return _highlight; }
    // The frame whose rectangle less its margins bounds the caption and the skip button.
    void set_safe_area(QWidget* frame) { _safe_area = frame; }
    QPushButton* skip_button() const { return _skip; }
    QRect caption_rect() const { return _caption_rect; }

    // Placement rules, in the overlay's space.
    static QRect caption_rect_for(const QRect& target, const QRect& safe, int overlay_height);
    static QPoint skip_position_for(const QRect& safe);
    // The shaded pieces: the overlay less each hole that has an area.
    static QList<QRect> shade_for(const QRect& overlay, const QRect& target, const QRect& secondary);
    // The arrow's tip; it points down above the target, or below it near the top edge.
    static QPointF arrow_tip_for(const QRect& target, double phase);

    bool read_touch(QWindow* window, const QEventPoint& point) override;
    bool read_pointer(QWindow* window, QMouseEvent* event) override;
    void drop_touches() override;

Q_SIGNALS:
    void skip_requested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    enum Kind { PRESS, MOVE, RELEASE };

    bool _filtering(QWindow* window) const;
    QPointF _local(const QPointF& window_point) const;
    bool _in_hole(const QPointF& point) const;
    // One pointer event: true swallows it.
    bool _judge(int pointer, int kind, const QPointF& point);
    QRect _safe_rect() const;
    void _place();
    void _refit_mask();
    void _on_frame(double seconds);
    void _paint_caption(QPainter& painter) const;
    void _paint_arrow(QPainter& painter, const QColor& pulse) const;

    FrameClock& _clock;
    QPointer<QWidget> _safe_area;
    QPushButton* _skip = nullptr;
    QRect _target;
    QRect _secondary;
    bool _highlight = true;
    QString _caption;
    QRect _caption_rect;
    double _phase = 0.0;
    bool _confirming = false;
    int _skip_pointer = NO_POINTER;
    QHash<int, bool> _began_in_hole;

    static constexpr int NO_POINTER = -2;
};
