/*
 * Paints a push button as a wordmark image, or as plain text when its text differs from the
 * caption, with two ink particle emitters as children. Pointer, press and focus events only set a
 * target scale; _frame, driven by the frame clock, moves the scale and repaints. _frame also
 * watches the button's text and enabled state. _sync_emitters decides which emitters run and show,
 * and _lay_out_emitters places them; each has to be called when something it reads changes.
 */
#include "ui/kit/ink_creation_button.h"

#include "core/frame_clock.h"
#include "core/resource_fs.h"
#include "ui/kit/button_feedback.h"
#include "ui/kit/ink_particle_emitter.h"
#include "ui/text/hud_font.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

const QColor ink_creation_button::TEXT_COLOUR = QColor::fromRgbF(0.84f, 0.81f, 0.73f);

namespace {

ink_particle_emitter::Settings floating_settings()
{
    ink_particle_emitter::Settings settings;
    // Tied to the default lifetime, so the two stay equal if that default changes.
    settings.preprocess = settings.lifetime;
    return settings;
}

ink_particle_emitter::Settings burst_settings()
{
    ink_particle_emitter::Settings settings;
    settings.amount = 20;
    settings.lifetime = 0.65;
    settings.explosiveness = 1.0;
    settings.one_shot = true;
    settings.spread_degrees = 150.0;
    settings.speed_min = 28.0;
    settings.speed_max = 65.0;
    settings.size_max = 3.0;
    return settings;
}

// A brush stroke of ink under light lettering: the stand-in when the wordmark art is missing.
QImage drawn_wordmark()
{
    QImage image(576, 168, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath stroke;
    stroke.moveTo(30, 96);
    stroke.cubicTo(120, 40, 300, 52, 548, 62);
    stroke.cubicTo(560, 92, 520, 124, 470, 128);
    stroke.cubicTo(320, 140, 150, 132, 40, 124);
    stroke.cubicTo(18, 118, 16, 104, 30, 96);
    QLinearGradient ink(0, 40, 0, 140);
    ink.setColorAt(0.0, QColor(96, 78, 52, 220));
    ink.setColorAt(1.0, QColor(38, 32, 26, 235));
    painter.fillPath(stroke, ink);
    painter.strokePath(stroke, QPen(QColor(255, 219, 148, 90), 2));
    painter.setPen(QPen(QColor(255, 219, 148, 120), 3));
    painter.drawLine(QPointF(70, 134), QPointF(500, 138));
    QFont font = hud_font::bold();
    font.setPixelSize(92);
    painter.setFont(font);
    QPainterPath letters;
    letters.addText(0, 0, font, QStringLiteral("创建角色"));
    const QRectF box = letters.boundingRect();
    // The path was built from a baseline at the origin, so it is centred by its measured box, then
    // raised 4 pixels.
    letters.translate(image.width() / 2.0 - box.center().x(), image.height() / 2.0 - box.center().y() - 4);
    // The outline goes first: the fill covers the inner half of the 8 wide stroke and leaves 4
    // pixels around the letters.
    painter.strokePath(letters, QPen(QColor(10, 10, 12, 230), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(letters, QColor(246, 230, 192));
    return image;
}

}  // namespace

ink_creation_button::ink_creation_button(QWidget* parent, FrameClock* clock)
    : QPushButton(parent),
      _clock(clock ? *clock : FrameClock::instance()),
      _wordmark(standard_wordmark()),
      _caption(QStringLiteral("创建角色"))
{
    // Equal to _caption from the start, so shows_wordmark holds until the text is changed.
    setText(_caption);
    setProperty(button_feedback::CUSTOM_MARK, true);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(
        QStringLiteral("QPushButton, QPushButton:hover, QPushButton:pressed, QPushButton:disabled, "
                       "QPushButton:focus { background: transparent; border: none; color: transparent; }"));
    // Both emitters get the same clock as the button, so the particles and the scale advance from
    // one time source.
    _floating = new ink_particle_emitter(floating_settings(), this, &_clock);
    _floating->setObjectName("FloatingInk");
    _burst = new ink_particle_emitter(burst_settings(), this, &_clock);
    _burst->setObjectName("ClickInk");
    connect(this, &QPushButton::pressed, this, [this] { _scale_to(HELD_SCALE); });
    connect(this, &QPushButton::released, this, [this] { _scale_to(1.0); });
    connect(this, &QPushButton::clicked, this, &ink_creation_button::_burst_ink);
    connect(&_clock, &FrameClock::frame, this, &ink_creation_button::_frame);
    // Recorded so that the first frame doesn't take the initial text for a change.
    _seen_text = text();
    _lay_out_emitters();
    _sync_emitters();
}

QImage ink_creation_button::standard_wordmark()
{
    const QImage art = ResourceFs::instance().read_image(WORDMARK_PATH);
    return art.isNull() ? drawn_wordmark() : art;
}

void ink_creation_button::set_wordmark(const QImage& wordmark)
{
    _wordmark = wordmark;
    update();
}

void ink_creation_button::set_caption(const QString& caption)
{
    // Changes only what text() is compared with. The button's own text stays, so the wordmark
    // shows only once setText has been given the same string.
    _caption = caption;
    update();
}

void ink_creation_button::set_artwork_width(double width)
{
    _artwork_width = width;
    _lay_out_emitters();
    update();
}

void ink_creation_button::set_particles_enabled(bool on)
{
    _particles_enabled = on;
    _sync_emitters();
}

bool ink_creation_button::shows_wordmark() const
{
    return text() == _caption && !_wordmark.isNull();
}

void ink_creation_button::_frame(double dt_seconds)
{
    // QAbstractButton has no signal for a new text and setText isn't virtual, so changes are found
    // by comparing on each frame. The emitters and the picture therefore follow at the next frame,
    // not at once.
    if (isEnabled() != _seen_enabled || text() != _seen_text) {
        _seen_enabled = isEnabled();
        _seen_text = text();
        _sync_emitters();
        update();
    }
    if (_scale.advance(dt_seconds)) {
        update();
    }
}

// The last event wins: release, leaving and losing focus each go back to 1.0, even if the button
// is still hovered or focused.
void ink_creation_button::_scale_to(double target)
{
    _scale.start(target, SCALE_SECONDS);
}

void ink_creation_button::_grow_unless_disabled()
{
    if (isEnabled()) {
        _scale_to(HOVER_SCALE);
    }
}

void ink_creation_button::_lay_out_emitters()
{
    // The artwork's width, held to 8 pixels of margin on each side. For a button 400 wide and
    // artwork 300 wide, w is 300 and the extents are 144 for the floating ink and 126 for the
    // burst.
    const double w = std::min(_artwork_width, width() - 16.0);
    const QPointF centre = QRectF(rect()).center();
    for (ink_particle_emitter* emitter : {_floating, _burst}) {
        // Each emitter covers the whole button, so origins in the button's coordinates are also
        // right inside the emitter.
        emitter->setGeometry(rect());
    }
    _floating->set_origin(centre + QPointF(0.0, 20.0));
    _floating->set_extents(QSizeF(0.48 * w, 12.0));
    _burst->set_origin(centre);
    _burst->set_extents(QSizeF(0.42 * w, 20.0));
}

void ink_creation_button::_sync_emitters()
{
    const bool active = isVisible() && isEnabled() && _particles_enabled;
    _floating->set_emitting(active);
    _floating->setVisible(active);
    // Unlike the floating ink this doesn't depend on isEnabled, so a burst stays visible when its
    // click disables the button. Its emission is stopped only when the button is hidden.
    _burst->setVisible(isVisible() && _particles_enabled);
    if (!isVisible()) {
        _burst->set_emitting(false);
    }
}

void ink_creation_button::_burst_ink()
{
    if (_particles_enabled) {
        _burst->restart();
    }
}

void ink_creation_button::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (shows_wordmark()) {
        _paint_wordmark(painter);
    } else {
        _paint_text(painter);
    }
}

void ink_creation_button::_paint_text(QPainter& painter)
{
    QFont font = this->font();
    font.setPixelSize(TEXT_SIZE);
    painter.setFont(font);
    painter.setPen(TEXT_COLOUR);
    const QFontMetricsF metrics(font);
    const double x = (width() - metrics.horizontalAdvance(text())) / 2.0;
    // drawText takes a baseline, not a top edge: with height 100, a font height of 30 and an
    // ascent of 24 it is 35 + 24 = 59. Plain text ignores the scale.
    const double baseline = (height() - metrics.height()) / 2.0 + metrics.ascent();
    painter.drawText(QPointF(x, baseline), text());
}

void ink_creation_button::_paint_wordmark(QPainter& painter)
{
    // The margin is applied before the scale, and widths under 16 give 0 instead of a negative
    // size. A button 400 wide with artwork 300 wide and a 576 x 168 wordmark at scale 1 draws 300
    // x 87.5, starting at x = 50.
    const double w = std::max(0.0, std::min(_artwork_width, width() - 16.0)) * visual_scale();
    const double h = w * _wordmark.height() / std::max(1, _wordmark.width());
    painter.setOpacity(isEnabled() ? 1.0 : 0.4);
    painter.drawImage(QRectF((width() - w) / 2.0, (height() - h) / 2.0, w, h), _wordmark);
}

void ink_creation_button::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    _lay_out_emitters();
}

void ink_creation_button::showEvent(QShowEvent* event)
{
    QPushButton::showEvent(event);
    // The constructor's call found the button not yet visible and left the emitters off; this one
    // starts the floating ink.
    _sync_emitters();
}

void ink_creation_button::hideEvent(QHideEvent* event)
{
    QPushButton::hideEvent(event);
    _sync_emitters();
}

void ink_creation_button::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    _grow_unless_disabled();
}

void ink_creation_button::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    _scale_to(1.0);
}

void ink_creation_button::focusInEvent(QFocusEvent* event)
{
    QPushButton::focusInEvent(event);
    _grow_unless_disabled();
}

void ink_creation_button::focusOutEvent(QFocusEvent* event)
{
    QPushButton::focusOutEvent(event);
    _scale_to(1.0);
}
