#pragma once

#include <QGraphicsEffect>
#include <QPointer>
#include <QTransform>
#include <QVector4D>

// How the client changes only the drawing of a control: a graphics effect that paints the
// control (and its children) through an extra transform in the control's own coordinates.
// Geometry, layout and hit testing stay those of the layout, so an animated press or pop
// never makes a container lay out again and the control keeps taking input where it stands.
// A control has at most one graphics effect: `on` refuses a control that carries another
// one, so a shadow or glow set elsewhere is never replaced. At rest (identity) the effect is
// disabled, so a control at rest is drawn by Qt as if it had none, and effects nest quietly.
class drawing_transform : public QGraphicsEffect {
    Q_OBJECT
public:
    // The transform effect of the control, installed when missing; nullptr when the control
    // already has a graphics effect of another kind.
    static drawing_transform* on(QWidget* control);
    // The control's transform effect, or nullptr.
    static drawing_transform* of(const QWidget* control);
    // The control is drawn as its layout places it again; the effect goes unless a tint is left.
    static void clear(QWidget* control);
    // Scales the control's drawing, children included, channel by channel (red, green, blue,
    // opacity; 1 leaves a channel alone), as a held touch button tints itself. False when the
    // control carries a graphics effect of another kind.
    static bool set_tint(QWidget* control, const QVector4D& factors);
    // Scale by `factor` about the centre of a rectangle of `size` at the origin.
    static QTransform scale_about_centre(const QSizeF& size, qreal factor);

    static constexpr QVector4D NEUTRAL{1.0f, 1.0f, 1.0f, 1.0f};

    QTransform transform() const { return _transform; }
    void set_transform(const QTransform& transform);
    QVector4D tint() const { return _tint; }

protected:
    explicit drawing_transform(QObject* parent = nullptr);

    QRectF boundingRectFor(const QRectF& rect) const override;
    void draw(QPainter* painter) override;

private:
    bool _under_direct_effect() const;
    // On only while it changes the drawing and Qt can give it a painter of its own.
    void _refresh_enabled();
    bool _tinted() const { return _tint != NEUTRAL; }
    QPixmap _tinted_copy(const QPixmap& pixmap) const;

    QPointer<QWidget> _control;
    QTransform _transform;
    QVector4D _tint = NEUTRAL;
};
