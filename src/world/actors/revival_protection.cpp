/*
 * Shows a timed shield animation over a player that was just revived. An entity record and a
 * server tick become seconds left, and set_remaining() turns these into showing, correcting or
 * ending the overlay. While it is shown, a frame clock connection drives _advance(), which counts
 * down, picks the sheet cell and opacity, and emits changed() so that the owner repaints. Painting
 * only reads this state, and uses a ring drawn in code until the sheet has loaded.
 */
#include "world/actors/revival_protection.h"

#include "core/checked_number.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "world/effects/combat_art.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// The opacity swings between 0.55 and 0.85, so a pulse's peak equals OPACITY and never outshines
// the steady phase.
constexpr double PULSE_FROM = 0.55;
constexpr double PULSE_RANGE = 0.3;
constexpr double PULSES_PER_SECOND = 2.0;  // |cos| peaks twice a period: four pulses a second
constexpr double PLACEHOLDER_RADIUS = 30.0;

}  // namespace

revival_protection::revival_protection(FrameClock& clock, QObject* parent) : QObject(parent), _clock(clock)
{
    setObjectName(NAME);
}

double revival_protection::remaining_of(const QJsonObject& entity, qint64 server_tick)
{
    if (json::text(entity, "kind") != "player") return 0.0;
    return remaining_for(json::text(entity, "state"), json::number(entity, "health_current"),
                         json::integer(entity, "protected_until"), server_tick);
}

// Death wins over any tick that is still running. Otherwise protected_until 1060 at tick 1000
// gives 60 / 20 = 3 seconds, and a tick already passed gives 0, not a negative time.
double revival_protection::remaining_for(const QString& state, double health, qint64 protected_until,
                                         qint64 server_tick)
{
    if (state == QLatin1StringView("dead") || health <= 0) return 0.0;
    return std::max(0.0, double(checked_number::sub(protected_until, server_tick)) / TICKS_PER_SECOND);
}

bool revival_protection::wanted(const QJsonObject& entity, qint64 server_tick)
{
    return remaining_of(entity, server_tick) > 0.0;
}

void revival_protection::sync(const QJsonObject& entity, qint64 server_tick)
{
    set_remaining(remaining_of(entity, server_tick));
}

void revival_protection::set_remaining(double remaining)
{
    _remaining = remaining;
    if (_remaining <= 0.0) {
        finish();
        return;
    }
    // The animation restarts only when going from hidden to shown. Later syncs change just the
    // remaining time, so the loop does not jump back to its first cell on each world frame.
    if (!_shown) {
        _age = 0.0;
        _frame = 0;
        _opacity = OPACITY;
        _shown = true;
        _ask_sheet();
        Q_EMIT changed();
    }
    // One connection at a time: a second would run _advance() twice per frame and double the speed
    // of both countdown and animation.
    if (!_running) {
        _running = connect(&_clock, &FrameClock::frame, this, &revival_protection::_advance);
    }
}

// May be called repeatedly: changed() goes out only if the overlay was visible. Clearing _running
// lets a later set_remaining() connect again.
void revival_protection::finish()
{
    _remaining = 0.0;
    disconnect(_running);
    _running = {};
    if (_shown) {
        _shown = false;
        Q_EMIT changed();
    }
}

void revival_protection::_advance(double dt)
{
    _remaining = std::max(0.0, _remaining - dt);
    if (_remaining <= 0.0) {
        finish();
        return;
    }
    _age += dt;
    // At 12 cells a second an age of 1.5 s gives 18, which wraps to cell 6.
    _frame = int(std::floor(_age * FPS)) % FRAME_COUNT;
    // In the last second the cosine runs on _age: at 0.125 s it is 0 (opacity 0.55), at 0.25 s its
    // absolute value is 1 (opacity 0.85).
    _opacity = _remaining >= 1.0 ? OPACITY
                                 : PULSE_FROM + PULSE_RANGE * std::abs(std::cos(2.0 * M_PI * PULSES_PER_SECOND * _age));
    _ask_sheet();
    Q_EMIT changed();
}

void revival_protection::_ask_sheet()
{
    // The cache is asked every frame until the sheet is there; after that only kept fresh.
    if (_sheet.isNull()) {
        _sheet = combat_art::texture(SHEET);
    } else {
        combat_art::touch(SHEET);
    }
}

QRectF revival_protection::bounds() const
{
    if (_sheet.isNull()) {
        // The 4 extra units leave room for the 3-wide pen, which reaches 1.5 beyond the ring on
        // each side.
        const double side = 2 * PLACEHOLDER_RADIUS + 4;
        return QRectF(-side / 2, -LIFT - side / 2, side, side);
    }
    const QSizeF size(_sheet.width() / double(COLUMNS) * SCALE, _sheet.height() / double(ROWS) * SCALE);
    return QRectF(QPointF(-size.width() / 2, -LIFT - size.height() / 2), size);
}

void revival_protection::paint(QPainter* painter) const
{
    if (!_shown) {
        return;
    }
    painter->save();
    // Multiplied rather than set, so that a fade the owner already applied to the painter still
    // holds.
    painter->setOpacity(painter->opacity() * _opacity);
    if (_sheet.isNull()) {
        _paint_placeholder(painter);
    } else {
        const int width = _sheet.width() / COLUMNS;
        const int height = _sheet.height() / ROWS;
        // Cells run row by row: with 4 columns, frame 6 is column 2, row 1.
        const QRect source((_frame % COLUMNS) * width, (_frame / COLUMNS) * height, width, height);
        // Nearest-neighbour keeps the ink strokes crisp when scaled down.
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter->drawPixmap(bounds(), _sheet, source);
    }
    painter->restore();
}

void revival_protection::_paint_placeholder(QPainter* painter) const
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QPointF centre(0, -LIFT);
    const QRectF ring(centre - QPointF(PLACEHOLDER_RADIUS, PLACEHOLDER_RADIUS),
                      QSizeF(2 * PLACEHOLDER_RADIUS, 2 * PLACEHOLDER_RADIUS));
    painter->setPen(QPen(QColor(255, 220, 120, 150), 3));
    painter->setBrush(QColor(255, 236, 170, 40));
    painter->drawEllipse(ring);
    // A bright arc that turns with the frames, so the loop is visible without the sheet.
    painter->setPen(QPen(QColor(255, 248, 210), 3, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, and a negative start turns clockwise. 30 degrees a
    // frame closes the circle after 12 frames, so the loop has no jump.
    painter->drawArc(ring, -_frame * 30 * 16, 70 * 16);
}
