/*
 * Paints the text twice, first moved by the offset in translucent black and then in place in the
 * label's own foreground colour, so the text lies over its shadow.
 */
#include "ui/text/shadowed_label.h"

#include <QPainter>

shadowed_label::shadowed_label(QPoint offset, QWidget* parent) : QLabel(parent), _offset(offset)
{
    setTextFormat(Qt::PlainText);
}

void shadowed_label::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    const int flags = int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
    painter.setPen(QColor(0, 0, 0, 220));
    painter.drawText(area.translated(_offset), flags, text());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(area, flags, text());
}
