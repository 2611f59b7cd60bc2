/*
 * Paints a target reticle, a clockwise turn arrow and a caption as an overlay filling the button
 * it gets as parent. Each paint draws the three parts in that order with one painter, and each
 * part brings its own pen and brush, since the earlier ones leave theirs changed. Ring, ticks, dot
 * and arc are placed from centre() and radius(), which follow the current size, while line widths,
 * gaps and the caption size are fixed in pixels.
 */
#include "hud/exploration/target_glyph.h"

#include "ui/kit/game_resize_hook.h"
#include "ui/text/hud_font.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const QColor CORAL = QColor::fromRgbF(1.0f, 0.55f, 0.42f, 0.95f);
const QColor PALE = QColor::fromRgbF(0.93f, 0.9f, 0.82f, 0.9f);
const QColor CAPTION = QColor::fromRgbF(0.95f, 0.92f, 0.85f);
const QColor CAPTION_OUTLINE = QColor::fromRgbF(0.0f, 0.0f, 0.0f, 0.85f);
constexpr double RING_WIDTH = 3.0;
constexpr double TICK_INNER = 5.0;  // ticks run from r - 5 to r + 7
constexpr double TICK_OUTER = 7.0;
constexpr double DOT_RADIUS = 3.5;
// Distance from the ring to the arc: with a width of 2.5 the arc's inner edge lies at r + 9.75,
// clear of the ticks, which end at r + 7.
constexpr double ARC_GAP = 11.0;
constexpr double ARC_WIDTH = 2.5;
// On screen with y down: from the left over the top to the upper right.
constexpr double ARC_FROM_DEGREES = -171.0;
constexpr double ARC_TO_DEGREES = -36.0;
constexpr double ARROW_TIP = 7.0;
constexpr double ARROW_HALF_BASE = 5.0;
constexpr int CAPTION_SIZE = 15;
constexpr int CAPTION_BASELINE_LIFT = 9;
constexpr int CAPTION_OUTLINE_WIDTH = 4;

// A point at `degrees` on a circle, measured on screen with y growing downward.
QPointF on_circle(QPointF centre, double radius, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180.0;
    return centre + QPointF(radius * std::cos(radians), radius * std::sin(radians));
}

}  // namespace

TargetGlyph::TargetGlyph(QWidget* button) : QWidget(button)
{
    setObjectName("TargetGlyph");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    GameResizeHook::fill(this, 0);
}

QPointF TargetGlyph::centre() const
{
    // The lift leaves room for the caption below: on a 100 by 100 button the centre is (50, 44)
    // and the ring radius 22, so the ring's line runs down to y = 66.
    return QPointF(width() / 2.0, height() / 2.0 - CENTRE_LIFT);
}

double TargetGlyph::radius() const
{
    return RADIUS_SHARE * std::min(width(), height());
}

void TargetGlyph::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    _paint_reticle(painter);
    _paint_turn_arrow(painter);
    _paint_caption(painter);
}

void TargetGlyph::_paint_reticle(QPainter& painter) const
{
    const QPointF c = centre();
    const double r = radius();
    painter.setPen(QPen(CORAL, RING_WIDTH, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(c, r, r);
    for (const QPointF& way : {QPointF(1, 0), QPointF(0, 1), QPointF(-1, 0), QPointF(0, -1)}) {
        painter.drawLine(c + way * (r - TICK_INNER), c + way * (r + TICK_OUTER));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(CORAL);
    painter.drawEllipse(c, DOT_RADIUS, DOT_RADIUS);
}

void TargetGlyph::_paint_turn_arrow(QPainter& painter) const
{
    const QPointF c = centre();
    const double r = radius() + ARC_GAP;
    // Qt counts arc angles counter-clockwise on screen, the opposite of the y-down angles here.
    const QRectF box(c - QPointF(r, r), QSizeF(2 * r, 2 * r));
    QPainterPath arc;
    arc.arcMoveTo(box, -ARC_FROM_DEGREES);
    // The start is 171 in Qt's count and the sweep is -(-36 + 171) = -135, negative for clockwise,
    // so the arc ends at 36, the upper right.
    arc.arcTo(box, -ARC_FROM_DEGREES, -(ARC_TO_DEGREES - ARC_FROM_DEGREES));
    painter.setPen(QPen(PALE, ARC_WIDTH, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arc);
    // Clockwise on screen, the tangent at the arc's end turns toward growing y-down angles.
    const QPointF end = on_circle(c, r, ARC_TO_DEGREES);
    // A quarter turn past the end angle is the direction of travel: -36 + 90 = 54 degrees, which
    // points right and down.
    const double heading = (ARC_TO_DEGREES + 90.0) * std::numbers::pi / 180.0;
    const QPointF ahead(std::cos(heading), std::sin(heading));
    const QPointF side(-ahead.y(), ahead.x());
    const QPolygonF head{end + ahead * ARROW_TIP, end + side * ARROW_HALF_BASE, end - side * ARROW_HALF_BASE};
    painter.setPen(Qt::NoPen);
    painter.setBrush(PALE);
    painter.drawPolygon(head);
}

void TargetGlyph::_paint_caption(QPainter& painter) const
{
    QFont font = hud_font::bold();
    font.setPixelSize(CAPTION_SIZE);
    const QString caption = QStringLiteral("切换");
    const double advance = QFontMetricsF(font).horizontalAdvance(caption);
    QPainterPath path;
    path.addText(QPointF((width() - advance) / 2.0, height() - CAPTION_BASELINE_LIFT), font, caption);
    // The stroke goes first: it is centred on the glyph edges, so the fill then covers its inner
    // half and 2 of its 4 pixels stay visible outside.
    painter.strokePath(path, QPen(CAPTION_OUTLINE, CAPTION_OUTLINE_WIDTH, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, CAPTION);
}
