/*
 * Lets the style paint the button without its caption, then paints the caption over it as a
 * stroked and filled glyph path.
 */
#include "ui/kit/outlined_text_button.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStylePainter>

const QColor outlined_text_button::OUTLINE_COLOR(0x17, 0x19, 0x1c);

void outlined_text_button::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // Without this the style would draw the caption as well, underneath the outlined one.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    if (caption.isEmpty()) {
        return;
    }
    // Centred on the button by the font's advance and line, as the style centres its text.
    const QFontMetricsF metrics(font());
    const QPointF middle = QRectF(rect()).center();
    QPainterPath glyphs;
    // addText takes the left end of the baseline. With an ascent of 12 and a descent of 4 the
    // baseline lies 4 below the middle.
    glyphs.addText(middle.x() - metrics.horizontalAdvance(caption) / 2,
                   middle.y() + (metrics.ascent() - metrics.descent()) / 2, font(), caption);
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke is centred on the glyph edge, so a pen of 4 reaches 2 pixels outwards; the fill
    // comes afterwards to cover the inner half.
    painter.strokePath(glyphs, QPen(OUTLINE_COLOR, OUTLINE, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(glyphs, palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
}
