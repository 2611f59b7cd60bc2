#include "auth/consent_check_box.h"

#include "ui/touch/mobile_ui.h"

#include <QPainter>
#include <QPainterPath>

consent_check_box::consent_check_box(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    // The touch layer dresses check boxes to this height once they are built, a turn after the
    // login screen is shown: set from the start, the consent line does not grow under the
    // screen's first frame.
    setMinimumHeight(mobile_ui::CHECK_BOX_MIN_HEIGHT);
}

QSize consent_check_box::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {BOX_SIDE + TEXT_GAP + metrics.horizontalAdvance(text()) + 2, std::max(BOX_SIDE, metrics.height()) + 4};
}

void consent_check_box::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(1.5, (height() - BOX_SIDE) / 2.0, BOX_SIDE, BOX_SIDE);
    const QColor rim = isEnabled() ? QColor(222, 184, 102) : QColor(130, 120, 100);
    painter.setPen(QPen(rim, 2.0));
    painter.setBrush(isChecked() ? QColor(196, 146, 58) : QColor(0, 0, 0, 90));
    painter.drawRoundedRect(box, 6, 6);
    if (isChecked()) {
        QPainterPath tick(QPointF(box.left() + 6, box.center().y()));
        tick.lineTo(box.left() + 12, box.bottom() - 7);
        tick.lineTo(box.right() - 5, box.top() + 7);
        painter.setPen(QPen(QColor(255, 250, 236), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    }
    if (hasFocus()) {
        painter.setPen(QPen(QColor(255, 230, 160, 160), 1.5, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(-3, -3, 3, 3), 8, 8);
    }
    painter.setPen(isEnabled() ? QColor(226, 216, 196) : QColor(140, 134, 124));
    painter.drawText(QRectF(BOX_SIDE + TEXT_GAP, 0, width() - BOX_SIDE - TEXT_GAP, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
}
