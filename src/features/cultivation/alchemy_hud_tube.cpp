/*
 * Paints a vertical gauge from two stored values, the progress and the pass line. set_progress
 * stores them and schedules a repaint; paintEvent draws the tube, the fill and then the marks, so
 * the mark lines lie over the fill.
 */
#include "features/cultivation/alchemy_hud_tube.h"

#include "features/cultivation/alchemy_colours.h"
#include "ui/text/hud_font.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr double TUBE_WIDTH = 24.0;
constexpr double TUBE_INSET = 10.0;

// Linear blend per channel: share 0 gives `from`, 1 gives `to`. Alpha is not blended; the result
// is opaque.
QColor mix(const QColor& from, const QColor& to, double share)
{
    const auto channel = [share](double a, double b) { return a + (b - a) * share; };
    return QColor::fromRgbF(static_cast<float>(channel(from.redF(), to.redF())),
                            static_cast<float>(channel(from.greenF(), to.greenF())),
                            static_cast<float>(channel(from.blueF(), to.blueF())));
}

}  // namespace

const QList<int> alchemy_hud_tube::MARKS{50, 60, 70, 80, 90, 100};

alchemy_hud_tube::alchemy_hud_tube(QWidget* parent) : QWidget(parent)
{
    setObjectName("BrewTube");
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void alchemy_hud_tube::set_progress(double progress, int pass_line)
{
    // The comparison is with the last stored value, not the last one offered, so small steps add
    // up: from 10.00, 10.03 is skipped and 10.06 is taken.
    if (std::abs(progress - _progress) < 0.05 && pass_line == _pass_line) {
        return;
    }
    _progress = progress;
    _pass_line = pass_line;
    update();
}

void alchemy_hud_tube::paintEvent(QPaintEvent*)
{
    if (height() < 40) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF tube(12, TUBE_INSET, TUBE_WIDTH, height() - 2 * TUBE_INSET);
    // Widget y grows downwards, so values are measured up from the bottom: at height 220 the tube
    // spans 10..210 and 50 lies at 110.
    const auto y_of = [&tube](double value) { return tube.bottom() - value / 100.0 * tube.height(); };
    painter.setPen(QPen(QColor(120, 130, 125), 2));
    painter.setBrush(QColor(16, 20, 19, 230));
    painter.drawRoundedRect(tube, 8, 8);
    if (_progress > 0) {
        // Below the pass line the fill is one flat colour. From there it runs from green to gold
        // over 50 points: with a pass line of 50, progress 75 is halfway and 100 is full gold.
        const QColor fill = _progress < _pass_line ? QColor::fromRgbF(0.45f, 0.55f, 0.6f)
                                                   : mix(QColor::fromRgbF(0.35f, 0.8f, 0.5f), alchemy_colours::GOLD,
                                                         std::clamp((_progress - _pass_line) / 50.0, 0.0, 1.0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        const double top = y_of(std::clamp(_progress, 0.0, 100.0));
        painter.drawRoundedRect(QRectF(tube.left() + 3, top, tube.width() - 6, tube.bottom() - 3 - top), 5, 5);
    }
    QFont font = hud_font::bold();
    font.setPixelSize(14);
    painter.setFont(font);
    for (int mark : MARKS) {
        const bool reached = _progress >= mark;
        const bool strong = mark == _pass_line || mark == 100;
        const QColor colour = reached ? alchemy_colours::GOLD : alchemy_colours::MUTED;
        painter.setPen(QPen(colour, strong ? 3 : 1.5));
        const double y = y_of(mark);
        painter.drawLine(QPointF(tube.left() - 4, y), QPointF(tube.right() + 4, y));
        QString caption = QString::number(mark);
        // The pass caption appears only when the pass line equals one of MARKS; a line of 55
        // labels none. At 100 it takes the place of the top caption.
        if (mark == _pass_line) {
            caption += QStringLiteral(" 成丹");
        } else if (mark == 100) {
            caption += QStringLiteral(" 极品");
        }
        painter.drawText(QRectF(tube.right() + 8, y - 10, width() - tube.right() - 8, 20),
                         Qt::AlignLeft | Qt::AlignVCenter, caption);
    }
}
