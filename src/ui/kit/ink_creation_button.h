#pragma once

#include "ui/kit/frame_tween.h"

#include <QImage>
#include <QPushButton>

class FrameClock;
class ink_particle_emitter;

// The create button of character creation: an ink wordmark in place of its caption, floating
// ink particles around it, a burst of ink on each press, and its own press and hover scaling.
// It draws everything itself, so the touch layer leaves it without its press feedback.
class ink_creation_button : public QPushButton {
    Q_OBJECT
public:
    static constexpr const char* WORDMARK_PATH = "assets/ui/character_creation/create_character_ink.png";
    static constexpr double DEFAULT_ARTWORK_WIDTH = 288.0;
    static constexpr double HELD_SCALE = 0.95;
    static constexpr double HOVER_SCALE = 1.035;
    static constexpr double SCALE_SECONDS = 0.14;
    static constexpr int TEXT_SIZE = 26;
    static const QColor TEXT_COLOUR;

    explicit ink_creation_button(QWidget* parent = nullptr, FrameClock* clock = nullptr);

    QImage wordmark() const { return _wordmark; }
    // A null picture draws the caption as text.
    void set_wordmark(const QImage& wordmark);
    QString caption() const { return _caption; }
    void set_caption(const QString& caption);
    double artwork_width() const { return _artwork_width; }
    void set_artwork_width(double width);
    bool particles_enabled() const { return _particles_enabled; }
    void set_particles_enabled(bool on);

    double visual_scale() const { return _scale.value(); }
    // True while the wordmark stands for the text.
    bool shows_wordmark() const;
    ink_particle_emitter* floating_ink() const { return _floating; }
    ink_particle_emitter* click_ink() const { return _burst; }

    // The ink lettering of the resource root, or one drawn in code when the art is missing.
    static QImage standard_wordmark();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void _frame(double dt_seconds);
    void _scale_to(double target);
    void _grow_unless_disabled();
    void _lay_out_emitters();
    void _sync_emitters();
    void _burst_ink();
    void _paint_text(QPainter& painter);
    void _paint_wordmark(QPainter& painter);

    FrameClock& _clock;
    QImage _wordmark;
    QString _caption;
    double _artwork_width = DEFAULT_ARTWORK_WIDTH;
    bool _particles_enabled = true;
    frame_tween _scale{1.0, QEasingCurve::OutQuad};
    ink_particle_emitter* _floating = nullptr;
    ink_particle_emitter* _burst = nullptr;
    bool _seen_enabled = true;
    QString _seen_text;
};
