/*
 * Cuts the caption to the style's contents rectangle for drawing, and computes the size hint from
 * the icon and the font height alone.
 */
#include "ui/kit/elided_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

elided_button::elided_button(QWidget* parent) : QPushButton(parent) {}

QString elided_button::shown_text() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, room.width()));
}

QSize elided_button::sizeHint() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // With the text cleared the style cannot count the caption: the contents are as wide as the
    // icon, or 0 without one, and the style adds its own margins.
    option.text.clear();
    const QSize contents(option.icon.isNull() ? 0 : option.iconSize.width(), fontMetrics().height());
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, contents, this).expandedTo(minimumSize());
}

QSize elided_button::minimumSizeHint() const
{
    return sizeHint();
}

void elided_button::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = shown_text();
    painter.drawControl(QStyle::CE_PushButton, option);
}
