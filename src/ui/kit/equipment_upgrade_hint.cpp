/*
 * Draws a bobbing arrow whose phase advances with the frame clock. Showing connects `_advance` to
 * the clock and hiding disconnects it; each tick moves `_phase` and asks for a repaint, and
 * painting turns the phase into an offset through `drop`. The phase survives hiding, so the bob
 * resumes where it stopped.
 */
#include "ui/kit/equipment_upgrade_hint.h"

#include "core/frame_clock.h"

#include <QPainter>
#include <QPolygonF>
#include <cmath>
#include <numbers>

namespace {

const QColor FILL(0x72, 0xec, 0x90);
const QColor LINE(0x17, 0x2c, 0x23);
constexpr double LINE_WIDTH = 2.0;

}  // namespace

equipment_upgrade_hint::equipment_upgrade_hint(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EquipmentUpgradeHint"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(WIDTH, HEIGHT);
}

double equipment_upgrade_hint::drop() const
{
    // Runs from 0.5 to 5.5, so the arrow's lowest edge reaches 23 + 5.5 = 28.5, or 29.5 with half
    // the outline, within the height of 30.
    return BASE_DROP + BOB * std::sin(_phase);
}

void equipment_upgrade_hint::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!_frames) {
        _frames = connect(&FrameClock::instance(), &FrameClock::frame, this, &equipment_upgrade_hint::_advance);
    }
}

void equipment_upgrade_hint::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    disconnect(_frames);
    _frames = {};
}

void equipment_upgrade_hint::_advance(double dt_seconds)
{
    constexpr double TAU = 2.0 * std::numbers::pi;
    _phase = std::fmod(_phase + TAU * dt_seconds / PERIOD_SECONDS, TAU);
    update();
}

void equipment_upgrade_hint::paintEvent(QPaintEvent*)
{
    QPolygonF arrow{{12, 3}, {22, 13}, {16, 13}, {16, 23}, {8, 23}, {8, 13}, {2, 13}};
    arrow.translate(0, drop());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(LINE, LINE_WIDTH, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(FILL);
    painter.drawPolygon(arrow);
}
