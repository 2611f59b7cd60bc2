#pragma once

#include "ui/kit/frame_tween.h"
#include "ui/kit/game_cooldown_target.h"
#include "ui/kit/round_button_face.h"
#include "ui/touch/raw_input_reader.h"

#include <QColor>
#include <QMetaObject>
#include <QPushButton>
#include <QVector4D>

class FrameClock;
class cooldown_sweep;

// A HUD button that follows its own finger, so several can be held at once beside the stick.
// It reads touches in the first input pass (`raw_input_router`): a finger that comes down in
// its hit area holds it (down event `pressed`, a darker tint), and a press-triggered button
// fires (`clicked`) at once; otherwise it fires when that finger is lifted inside. Where the
// finger travels in between does not count. On phones the ordinary pointer path does nothing;
// on desktops the mouse works as on any button (a press-triggered one fires on button down).
// Circular buttons shrink while held and carry the round HUD style; any button can show a
// cooldown shade. It never takes keyboard focus.
class GameTouchActionButton : public QPushButton, public GameCooldownTarget, public raw_input_reader {
    Q_OBJECT
public:
    static constexpr float HELD_BRIGHTNESS = 0.78f;
    static constexpr double PRESSED_SCALE = 0.88;
    static constexpr double PRESS_SECONDS = 0.06;
    static constexpr double RELEASE_SECONDS = 0.16;

    explicit GameTouchActionButton(FrameClock& clock, QWidget* parent = nullptr);
    ~GameTouchActionButton() override;

    // Read when a finger comes down; set it before the button is used.
    bool trigger_on_press() const { return _trigger_on_press; }
    void set_trigger_on_press(bool on) { _trigger_on_press = on; }

    bool circular() const { return _circular; }
    // The disc hit area, the round style and the own press shrink (the touch layer's generic
    // feedback leaves the button alone from then on).
    void make_circular();

    // Clamped to 0..1; the shade is made the first time a ratio above 0 comes.
    void set_cooldown(double ratio) override;
    cooldown_sweep* cooldown_shade() const { return _shade; }

    // The caption colour of the round face.
    QColor caption_color() const { return _caption_color; }
    void set_caption_color(const QColor& color);
    // A tint the whole button keeps while no finger holds it (a state shown greyed).
    void set_resting_tint(const QVector4D& tint) { _set_base_tint(tint); }
    QVector4D resting_tint() const { return _base_tint; }

    // Forgets the finger and the tint; the up event when a finger held the button.
    virtual void cancel_touch();

    // The finger holding the button, -1 when free.
    int finger() const { return _finger; }
    // The drawn scale of the press shrink (1 at rest).
    double press_scale() const { return _scale.value(); }

    bool read_touch(QWindow* window, const QEventPoint& point) override;
    bool read_pointer(QWindow* window, QMouseEvent* event) override;
    void drop_touches() override { cancel_touch(); }

protected:
    // Whether a window point falls in the hit area, through every holder the button is drawn in.
    bool _contains(QWindow* window, const QPointF& window_point) const;
    bool _contains_local(const QPointF& point) const;
    // A window point in the coordinates of the button's own canvas (its top-level control).
    QPointF _canvas_point(const QPointF& window_point) const;
    QPointF _canvas_centre() const;
    // Enabled and on screen: otherwise input only ends a hold.
    bool _live() const;
    void _hold(int finger, const QVector4D& tint);
    // Forgets the finger and the held tint; true when a finger held the button.
    bool _forget_finger();
    // A tint that stays while the button is free (a state shown greyed).
    void _set_base_tint(const QVector4D& tint);

    bool hitButton(const QPoint& pos) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void press_feedback(bool down);
    void _frame(double dt_seconds);
    void _apply_scale();
    void _apply_tint();
    void _paint_round();

    FrameClock& _clock;
    int _finger = -1;
    bool _trigger_on_press = false;
    bool _circular = false;
    cooldown_sweep* _shade = nullptr;  // a child, made on first need
    QColor _caption_color{0xec, 0xe4, 0xcf};
    round_button_face _face;
    QVector4D _held_tint{1.0f, 1.0f, 1.0f, 1.0f};
    QVector4D _base_tint{1.0f, 1.0f, 1.0f, 1.0f};
    frame_tween _scale{1.0};
    QMetaObject::Connection _frame_connection;
};
