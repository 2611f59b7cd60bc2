#pragma once

#include <QPointF>
#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;

// One toast. It has a resting position, changed only by pushes and re-flows, and a label
// that rises from it over the toast's life; the widget's own geometry follows the label.
// Time moves only through advance(), so the queue can drive it from the frame clock.
class GameFloatingTipItem : public QWidget {
    Q_OBJECT
public:
    static constexpr int PADDING_X = 22;
    static constexpr int PADDING_Y = 8;

    explicit GameFloatingTipItem(const QColor& text_color, int text_size, QWidget* parent = nullptr);

    // Wraps the text to at most `width`; the toast is as high as the wrapped text.
    void set_message(const QString& message, int width);
    void place(QPointF origin);
    void start_animation(double enter_time, double reading_time, double exit_time, double speed,
                         double reveal_delay = 0.0);
    void push_above(double bottom_limit, double duration);
    double get_layout_top() const;
    void reflow(int width, double centre_x, double vertical_shift);
    void dismiss();
    void advance(double dt_seconds);

    QString message() const;
    double opacity() const;
    QPointF position() const { return _position; }
    double label_offset() const { return _label_offset; }
    double stack_target() const { return _stack_target; }

Q_SIGNALS:
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _advance_push(double dt_seconds);
    void _advance_life(double dt_seconds);
    void _sync_geometry();

    QLabel* _label;
    QGraphicsOpacityEffect* _fade;
    QPointF _position;
    double _stack_target = 0.0;
    double _label_offset = 0.0;
    // Push under way.
    bool _pushing = false;
    double _push_from = 0.0;
    double _push_elapsed = 0.0;
    double _push_duration = 0.0;
    // Life.
    bool _animating = false;
    double _age = 0.0;
    double _life = 0.0;
    double _reveal_delay = 0.0;
    double _enter_time = 0.0;
    double _exit_time = 0.0;
    double _speed = 0.0;
};
