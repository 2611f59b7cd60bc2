/*
 * Draws the check box indicator itself and leaves other primitives and metrics to the wrapped
 * style. `pixelMetric` asks layouts for the indicator's square, and `drawPrimitive` fills whatever
 * rectangle it is then given, scaling the corners and tick with it.
 */
#include "ui/touch/touch_check_style.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

const QColor RIM(0xc9, 0xa4, 0x5c);
const QColor FILL(0x1d, 0x24, 0x23);
const QColor TICK(0x1b, 0x1a, 0x22);
// Opacity of a disabled box, its tick included.
constexpr double DIM = 0.45;

}  // namespace

void touch_check_style::install()
{
    if (qobject_cast<touch_check_style*>(QApplication::style()) == nullptr) {
        // The base is a new instance made from the current style's name. The proxy owns it, and
        // the application owns the proxy.
        QApplication::setStyle(new touch_check_style(QStyleFactory::create(QApplication::style()->name())));
    }
}

void touch_check_style::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                      const QWidget* widget) const
{
    if (element != PE_IndicatorCheckBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const bool on = (option->state & State_On) != 0;
    const bool enabled = (option->state & State_Enabled) != 0;
    const double side = std::min(option->rect.width(), option->rect.height());
    // The inset leaves room for the rim: a 2.5 wide pen reaches 1.25 beyond the path. A side of 30
    // gives a box of 27.
    const QRectF box = QRectF(option->rect.topLeft(), QSizeF(side, side)).adjusted(1.5, 1.5, -1.5, -1.5);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(enabled ? 1.0 : DIM);
    painter->setPen(QPen(RIM, 2.5));
    painter->setBrush(on ? RIM : FILL);
    painter->drawRoundedRect(box, side * 0.18, side * 0.18);
    if (on) {
        QPainterPath tick;
        tick.moveTo(box.left() + box.width() * 0.24, box.top() + box.height() * 0.52);
        tick.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.72);
        tick.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.3);
        painter->setPen(QPen(TICK, std::max(2.0, side * 0.12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(tick);
    }
    painter->restore();
}

int touch_check_style::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight) {
        return INDICATOR_SIDE;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}
