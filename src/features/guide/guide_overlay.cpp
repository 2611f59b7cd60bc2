/*
 * Draws the spotlight and keeps its geometry in step with the widget. point_at() stores the
 * clipped holes, derives the caption, the skip button's place and the mask from them, and starts
 * the application-wide key filter; hiding ends that filter and forgets open gestures. Each frame
 * advances one phase, which drives both the outline's alpha and the arrow's bounce. The placement
 * rules are static functions of their arguments alone, so the layout and painting code share them
 * without touching state.
 */
#include "features/guide/guide_overlay.h"

#include "core/frame_clock.h"
#include "ui/text/widget_font.h"

#include <QApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const QColor SHADE(6, 5, 4);
const QColor GOLD(0xf2, 0xc4, 0x5a);
const QColor CAPTION_FILL(0xff, 0xe0, 0xa0);
const QColor CAPTION_EDGE(0x25, 0x20, 0x19);

// Around the target: the outline (4 out, 2 wide) and the arrow above or below it, bounce included.
constexpr int PULSE_MARGIN_X = 10;
// The arrow above reaches 23 over the target: its tip 6 up, the triangle 14 and the bounce 3. A
// change to any of these must stay within this margin, or traces remain on the screen.
constexpr int PULSE_MARGIN_TOP = 26;
// The arrow below ends at most 25 past the target: 22 to the tip and 3 of bounce.
constexpr int PULSE_MARGIN_BOTTOM = 28;

const char* const SKIP_STYLE =
    "QPushButton { background: rgba(20, 16, 12, 170); color: #f3e6c4; border: 1px solid #b08d4a;"
    " border-radius: 10px; }";

// The parts of `piece` outside `hole`: above, below, left and right of it.
QList<QRect> cut(const QRect& piece, const QRect& hole)
{
    const QRect inside = piece.intersected(hole);
    if (inside.isEmpty()) {
        return {piece};
    }
    QList<QRect> parts;
    // The strips above and below take the full width, those at the sides only the hole's height,
    // so no parts overlap and the translucent shade is never laid twice. A 100 by 100 piece with a
    // 40 by 10 hole at (20, 30) gives 100x30, 100x60, 20x10 and 40x10.
    const QRect above(piece.left(), piece.top(), piece.width(), inside.top() - piece.top());
    // QRect's bottom() and right() are the last pixel inside, hence the 1 added for the next
    // start.
    const QRect below(piece.left(), inside.bottom() + 1, piece.width(), piece.bottom() - inside.bottom());
    const QRect left(piece.left(), inside.top(), inside.left() - piece.left(), inside.height());
    const QRect right(inside.right() + 1, inside.top(), piece.right() - inside.right(), inside.height());
    for (const QRect& part : {above, below, left, right}) {
        if (!part.isEmpty()) {
            parts << part;
        }
    }
    return parts;
}

}  // namespace

guide_overlay::guide_overlay(FrameClock& clock, QWidget* parent)
    : QWidget(parent), raw_input_reader(this), _clock(clock)
{
    setObjectName("GuideOverlay");
    _skip = new QPushButton(SKIP_TEXT, this);
    _skip->setObjectName("GuideSkipButton");
    _skip->setFlat(true);
    _skip->setFocusPolicy(Qt::NoFocus);
    _skip->setFixedSize(SKIP_SIZE);
    _skip->setStyleSheet(SKIP_STYLE);
    set_pixel_size(_skip, SKIP_FONT);
    // A click that reached the button without the first pass (no window events) still skips.
    connect(_skip, &QPushButton::clicked, this, [this] {
        if (!_confirming) Q_EMIT skip_requested();
    });
    // The clock's frames also arrive while the overlay is hidden; _on_frame() ignores them.
    connect(&_clock, &FrameClock::frame, this, &guide_overlay::_on_frame);
    hide();
}

guide_overlay::~guide_overlay()
{
    qApp->removeEventFilter(this);
}

void guide_overlay::point_at(const QRect& rect, const QString& caption, bool highlight, const QRect& secondary)
{
    // A target wholly outside the overlay becomes empty, and paintEvent() then draws nothing.
    _target = rect.intersected(this->rect());
    _secondary = secondary.intersected(this->rect());
    _highlight = highlight;
    _caption = caption;
    // Both calls read the holes stored above, so they must come after them.
    _place();
    _refit_mask();
    // The keyboard is held back before any other filter sees it, also those installed later.
    qApp->installEventFilter(this);
    show();
    raise();
    update();
}

QRect guide_overlay::caption_rect_for(const QRect& target, const QRect& safe, int overlay_height)
{
    // Leaves 16 on each side: a safe area 320 wide gives a caption 288 wide.
    const int width = std::min(CAPTION_MAX_WIDTH, safe.width() - 32);
    int top = target.bottom() + 1 + 24;
    // In an overlay 800 high, a target spanning 640 to 700 would put the caption at 724; 832
    // passes 720, so it goes above, at 534.
    if (top + 108 > overlay_height - 80) {
        top = target.top() - 106;
        // No room above either, as with a target almost as tall as the screen: it goes below
        // again, and the clamp pulls it into the safe area.
        if (top < 16) {
            top = target.bottom() + 1 + 18;
        }
    }
    const int top_min = safe.top() + 16;
    // std::clamp needs its lower bound not to exceed the upper; the inner max keeps that true when
    // the safe area is too small.
    top = std::clamp(top, top_min, std::max(top_min, safe.bottom() + 1 - 110));
    const int left_min = safe.left() + 16;
    const int centre = target.left() + target.width() / 2;
    const int left = std::clamp(centre - width / 2, left_min, std::max(left_min, safe.right() + 1 - width - 16));
    return {left, top, width, CAPTION_HEIGHT};
}

QPoint guide_overlay::skip_position_for(const QRect& safe)
{
    // Leaves 24 to the right of the 100 wide button; a safe area narrower than 124 pins it to the
    // left edge instead.
    return {std::max(safe.left(), safe.right() + 1 - 124), safe.top() + 16};
}

QList<QRect> guide_overlay::shade_for(const QRect& overlay, const QRect& target, const QRect& secondary)
{
    QList<QRect> pieces{overlay};
    for (const QRect& hole : {target, secondary}) {
        if (hole.isEmpty()) {
            continue;
        }
        QList<QRect> next;
        // The second hole is cut from what the first one left, so holes that overlap come out
        // right too.
        for (const QRect& piece : std::as_const(pieces)) {
            next << cut(piece, hole);
        }
        pieces = next;
    }
    return pieces;
}

QPointF guide_overlay::arrow_tip_for(const QRect& target, double phase)
{
    const double bounce = 3.0 * std::sin(phase);
    const double x = target.left() + target.width() / 2.0;
    const double above = target.top() - 6.0;
    // A target top at 30 leaves 24 and sends the arrow below; a top at 40 leaves 34 and keeps it
    // above.
    if (above < 28.0) {
        return {x, target.bottom() + 1 + 22.0 + bounce};
    }
    return {x, above + bounce};
}

QRect guide_overlay::_safe_rect() const
{
    if (!_safe_area) {
        return rect();
    }
    QRect frame = _safe_area->contentsRect();
    if (_safe_area->layout()) {
        frame = frame.marginsRemoved(_safe_area->layout()->contentsMargins());
    }
    // Both widgets are mapped to the window and subtracted, so the frame need not be an ancestor
    // of the overlay.
    const QRect mapped(_safe_area->mapTo(window(), frame.topLeft()) - mapTo(window(), QPoint()), frame.size());
    return rect().intersected(mapped);
}

void guide_overlay::_place()
{
    const QRect safe = _safe_rect();
    _skip->move(skip_position_for(safe));
    _caption_rect = caption_rect_for(_target, safe, height());
}

// The pointer reaches the controls inside the holes, and nothing elsewhere.
void guide_overlay::_refit_mask()
{
    // The mask clips painting as well as input; the outline stays visible around the target
    // because it is drawn outside it.
    QRegion area(rect());
    for (const QRect& hole : {_target, _secondary}) {
        if (!hole.isEmpty()) area -= hole;
    }
    setMask(area);
}

void guide_overlay::_on_frame(double seconds)
{
    if (isHidden()) {
        return;
    }
    // Wrapping at a full turn keeps the sine continuous; at 4 radians a second a pulse lasts about
    // 1.57 seconds.
    _phase = std::fmod(_phase + PHASE_SPEED * seconds, 2.0 * std::numbers::pi);
    // The safe area can change without a resize of the overlay, so the button follows it each
    // frame.
    _skip->move(skip_position_for(_safe_rect()));
    // Only the outline and the arrow pulse and bounce; the shade stays as drawn.
    update(_target.adjusted(-PULSE_MARGIN_X, -PULSE_MARGIN_TOP, PULSE_MARGIN_X, PULSE_MARGIN_BOTTOM));
}

void guide_overlay::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _place();
    // A mask left at the old size would cut newly gained area out of both painting and input.
    _refit_mask();
}

void guide_overlay::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    qApp->removeEventFilter(this);
    // A release that comes after hiding is not judged, so its pointer must not linger into the
    // next showing.
    _began_in_hole.clear();
    _skip_pointer = NO_POINTER;
}

// A press on the shade that reached the overlay (not a hole) goes no further.
void guide_overlay::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void guide_overlay::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void guide_overlay::paintEvent(QPaintEvent*)
{
    if (_target.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor shade = SHADE;
    shade.setAlphaF(SHADE_OPACITY);
    for (const QRect& piece : shade_for(rect(), _target, _secondary)) {
        painter.fillRect(piece, shade);
    }
    QColor pulse = GOLD;
    // The alpha swings between 0.40 and 0.90.
    pulse.setAlphaF(0.65 + 0.25 * std::sin(_phase));
    if (_highlight) {
        painter.setPen(QPen(pulse, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(_target).adjusted(-4, -4, 4, 4), 5, 5);
    }
    _paint_arrow(painter, pulse);
    _paint_caption(painter);
}

void guide_overlay::_paint_arrow(QPainter& painter, const QColor& pulse) const
{
    const QPointF tip = arrow_tip_for(_target, _phase);
    // The tip is the lowest corner, so the arrow points down in both positions.
    const QPolygonF triangle{tip, tip + QPointF(-8, -14), tip + QPointF(8, -14)};
    painter.setPen(Qt::NoPen);
    painter.setBrush(pulse);
    painter.drawPolygon(triangle);
}

// Wrapped anywhere (the captions are Chinese), each line centred, outlined for any background.
void guide_overlay::_paint_caption(QPainter& painter) const
{
    if (_caption.isEmpty()) {
        return;
    }
    QFont font = this->font();
    font.setPixelSize(CAPTION_SIZE);
    QTextLayout layout(_caption, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    // Half the outline's width spills over each side of the glyphs, so a 360 wide caption wraps at
    // 355.
    const double width = _caption_rect.width() - CAPTION_OUTLINE;
    layout.beginLayout();
    QPainterPath path;
    const QFontMetricsF metrics(font);
    double y = _caption_rect.top() + CAPTION_OUTLINE / 2.0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A line holds its text only once its width is set, so its start and length are read after
        // this.
        line.setLineWidth(width);
        const QString text = _caption.mid(line.textStart(), line.textLength()).trimmed();
        const double x = _caption_rect.left() + (_caption_rect.width() - metrics.horizontalAdvance(text)) / 2.0;
        // addText() places the baseline, not the top, hence the ascent.
        path.addText(x, y + metrics.ascent(), font, text);
        y += metrics.height();
    }
    layout.endLayout();
    // The stroke goes first: the fill then covers its inner half and the glyphs keep their full
    // shape.
    painter.strokePath(path, QPen(CAPTION_EDGE, CAPTION_OUTLINE, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, CAPTION_FILL);
}
