/*
 * Paints the button by hand in place of the style's look: shadow rings, then the body with its
 * rim, then the outlined caption, each laid over the one before. The constructor sets the same
 * font that the painting measures and draws with.
 */
#include "world/atlas/atlas_round_button.h"

#include "ui/text/hud_font.h"

#include <QPainter>
#include <QPainterPath>

atlas_round_button::atlas_round_button(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(SIDE, SIDE);
    QFont font = hud_font::bold();
    font.setPixelSize(FONT_SIZE);
    setFont(font);
}

void atlas_round_button::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).adjusted(SHADOW, SHADOW, -SHADOW, -SHADOW);
    // At the minimum side of 64 the body is 58 wide, so the radius is 29 and the shape a circle; a
    // larger button keeps corners of 32.
    const double radius = std::min<double>(RADIUS, std::min(body.width(), body.height()) / 2);
    // The rings overlap, each black at alpha 25, so the shadow is darkest next to the body and
    // fades over 3 pixels.
    for (int ring = SHADOW; ring > 0; --ring) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, int(0.3 * 255 / SHADOW)));
        painter.drawRoundedRect(body.adjusted(-ring, -ring, ring, ring), radius + ring, radius + ring);
    }
    painter.setBrush(QColor::fromRgbF(0.1f, 0.18f, 0.17f, isDown() ? 1.0f : 0.92f));
    painter.setPen(QPen(QColor(0xd4d7bc), 2));
    painter.drawRoundedRect(body.adjusted(1, 1, -1, -1), radius, radius);
    QPainterPath caption;
    const QFontMetricsF metrics(font());
    const QRectF inner = body.adjusted(MARGIN, MARGIN, -MARGIN, -MARGIN);
    // addText places the baseline, not the top, so half of ascent minus descent brings the line of
    // text to the middle.
    caption.addText(inner.center().x() - metrics.horizontalAdvance(text()) / 2,
                    inner.center().y() + (metrics.ascent() - metrics.descent()) / 2, font(), text());
    // The pen is centred on the glyph edge: of its 4 pixels the fill covers the inner 2, leaving
    // an outline of 2.
    painter.strokePath(caption, QPen(QColor(0x14201d), 2 * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(caption, QColor(0xf5e3b9));
}
