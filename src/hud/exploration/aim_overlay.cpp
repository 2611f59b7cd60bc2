/*
 * Paints the aim of the button the cluster reports as held, above the rest of the inner area. The
 * aim state stays with the cluster: _frame() and paintEvent() each ask for it anew, and only _hot
 * is kept from one frame to the next. _frame() turns that state into a vibration, a faded target
 * switch and a repaint request; paintEvent() then draws back to front: disc, heading, knob and,
 * once a drag has begun, the cancel zone.
 */
#include "hud/exploration/aim_overlay.h"

#include "core/colour_shade.h"
#include "core/frame_clock.h"
#include "hud/combat/combat_hud_picture.h"
#include "hud/exploration/exploration_hud_button.h"
#include "hud/exploration/exploration_skill_cluster.h"
#include "hud/exploration/skill_aim_button.h"
#include "platform/device_vibration.h"
#include "ui/kit/game_icon_library.h"
#include "ui/kit/game_picture_view.h"
#include "ui/kit/game_resize_hook.h"
#include "ui/kit/paint_shapes.h"
#include "ui/text/hud_font.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace {

QColor rgb(double red, double green, double blue, double alpha = 1.0)
{
    return QColor::fromRgbF(float(red), float(green), float(blue), float(alpha));
}

const QColor HOT_ACCENT = rgb(1.0, 0.4, 0.32);
const QColor COOL_ACCENT = rgb(0.8, 0.92, 1.0);
constexpr int DASHES = 12;
constexpr double HEADING_MIN = 0.22;
constexpr double HEADING_HALF_SPAN = 0.5;  // radians
constexpr double HALO_RADIUS = 46;
constexpr double KNOB_RADIUS = 40;
constexpr int CAPTION_SIZE = 20;
constexpr double CAPTION_DROP = 28;
constexpr double CROSS_SHARE = 0.42;

// The stroke lies half inside and half outside the radius. The brush is cleared because
// drawEllipse() would otherwise fill the ring with one left over from earlier drawing.
void ring(QPainter& painter, QPointF centre, double radius, double width, const QColor& color)
{
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
}

// The picture the button wears: the skill icon when it has one, else its combat picture.
QPixmap worn_picture(const skill_aim_button& button)
{
    const auto* skill = button.findChild<GamePictureView*>(GameIconLibrary::ART_NAME, Qt::FindDirectChildrenOnly);
    if (skill != nullptr && !skill->picture().isNull()) return skill->picture();
    const GamePictureView* combat = combat_hud_picture::art_of(&button);
    return combat != nullptr ? combat->picture() : QPixmap();
}

}  // namespace

AimOverlay::AimOverlay(FrameClock& clock, exploration_skill_cluster* cluster, QWidget* inner_area)
    : QWidget(inner_area), _cluster(cluster), _cancel(combat_hud_picture::load(QStringLiteral("cancel")))
{
    setObjectName("AimOverlay");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    GameResizeHook::fill(this, 0);
    raise();
    connect(&clock, &FrameClock::frame, this, &AimOverlay::_frame);
    // _frame() asks for a repaint only while a button is held, so wiping the last aim after the
    // release depends on this signal.
    connect(cluster, &exploration_skill_cluster::aim_redraw_requested, this, qOverload<>(&QWidget::update));
}

void AimOverlay::_frame()
{
    // _cluster is a QPointer and turns null if the cluster is destroyed before this layer.
    if (_cluster == nullptr) return;
    const skill_aim_button* button = _cluster->aiming_button();
    const bool hot = _cluster->aim_cancel_hot();
    // Only the step from outside to inside counts; without the stored _hot the phone would buzz on
    // every frame spent in the zone.
    if (hot && !_hot) device_vibration::pulse(VIBRATION_MS);
    _hot = hot;
    const bool dragging = button != nullptr && button->aiming();
    const float opacity = dragging ? float(SWITCH_AIMING_OPACITY) : 1.0f;
    exploration_hud_button* target_switch = _cluster->target_switch();
    // Set only on a change. Both sides are floats: as a double, 0.15 would never equal the stored
    // value, and the tint would be set again on each frame.
    if (target_switch->resting_tint().w() != opacity) target_switch->set_resting_tint(QVector4D(1, 1, 1, opacity));
    if (button != nullptr) update();
}

void AimOverlay::paintEvent(QPaintEvent*)
{
    if (_cluster == nullptr) return;
    const skill_aim_button* button = _cluster->aiming_button();
    if (button == nullptr) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    _paint_aim(painter, *button, _hot ? HOT_ACCENT : COOL_ACCENT);
    if (button->aiming()) _paint_cancel(painter);
}

void AimOverlay::_paint_aim(QPainter& painter, const skill_aim_button& button, const QColor& accent) const
{
    const QPointF c = mapFrom(window(), button.origin());
    const double r = button.aim_radius();
    paint_shapes::disc(painter, c, r, rgb(0.04, 0.06, 0.09, 0.42));
    ring(painter, c, r, 3, colour_shade::with_alpha(accent, 0.45));
    ring(painter, c, r - 10, 10, colour_shade::with_alpha(accent, 0.12));
    // The dead zone: dash k covers k/12 to k/12 + 1/24 of a turn.
    const double dead = DEAD_ZONE_SHARE * r;
    const QRectF dead_box(c - QPointF(dead, dead), QSizeF(2 * dead, 2 * dead));
    painter.setPen(QPen(colour_shade::with_alpha(accent, 0.35), 2, Qt::SolidLine, Qt::FlatCap));
    // drawArc() counts in sixteenths of a degree: dash 1 starts at 480 (30 degrees) and spans 240
    // (15 degrees). Multiplying before dividing keeps the integers exact.
    for (int k = 0; k < DASHES; ++k) painter.drawArc(dead_box, k * 360 * 16 / DASHES, 360 * 16 / (2 * DASHES));
    const QPointF offset = button.offset();
    // The offset is a share of the aim radius: (0.5, 0) puts the knob halfway to the right rim.
    const QPointF knob = c + offset * r;
    const double length = std::hypot(offset.x(), offset.y());
    if (button.aiming() && length >= HEADING_MIN) {
        // Screen y grows downwards while drawArc() turns counterclockwise from three o'clock,
        // hence the minus. A drag straight up, (0, -0.5), gives 90 degrees; with about 28.65 to
        // either side the arc starts at 981 sixteenths and spans 916.
        const double heading = std::atan2(-offset.y(), offset.x()) * 180.0 / std::numbers::pi;
        const double half = HEADING_HALF_SPAN * 180.0 / std::numbers::pi;
        painter.setPen(QPen(colour_shade::with_alpha(accent, 0.95), 7, Qt::SolidLine, Qt::FlatCap));
        painter.drawArc(QRectF(c - QPointF(r, r), QSizeF(2 * r, 2 * r)), int((heading - half) * 16),
                        int(2 * half * 16));
        painter.setPen(QPen(colour_shade::with_alpha(accent, 0.40), 4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(c, knob);
    }
    _paint_knob(painter, button, knob, accent);
}

void AimOverlay::_paint_knob(QPainter& painter, const skill_aim_button& button, QPointF knob,
                             const QColor& accent) const
{
    paint_shapes::disc(painter, knob, HALO_RADIUS, colour_shade::with_alpha(accent, 0.22));
    const QPixmap picture = worn_picture(button);
    if (picture.isNull()) {
        paint_shapes::disc(painter, knob, KNOB_RADIUS, rgb(0.95, 0.88, 0.66, 0.70));
    } else {
        painter.setOpacity(0.95);
        const QRectF square(knob - QPointF(KNOB_RADIUS, KNOB_RADIUS), QSizeF(2 * KNOB_RADIUS, 2 * KNOB_RADIUS));
        painter.drawPixmap(square, picture, QRectF(picture.rect()));
        // Back to full opacity, or the ring below would be drawn at 0.95 as well.
        painter.setOpacity(1.0);
    }
    ring(painter, knob, KNOB_RADIUS, 3, colour_shade::with_alpha(accent, 0.95));
}

void AimOverlay::_paint_cancel(QPainter& painter) const
{
    const QPointF c = mapFrom(window(), _cluster->cancel_center());
    // The grown r carries over to the picture or cross, the ring and the place of the caption: a
    // radius of 50 would become 59.
    const double r = exploration_skill_cluster::CANCEL_RADIUS * (_hot ? HOT_GROWTH : 1.0);
    if (_hot) {
        paint_shapes::disc(painter, c, r + 10, rgb(1.0, 0.25, 0.2, 0.35));
    } else {
        paint_shapes::disc(painter, c, r + 4, rgb(0, 0, 0, 0.30));
    }
    if (!_cancel.isNull()) {
        painter.setOpacity(_hot ? 1.0 : 0.8);
        painter.drawPixmap(QRectF(c - QPointF(r, r), QSizeF(2 * r, 2 * r)), _cancel, QRectF(_cancel.rect()));
        painter.setOpacity(1.0);
    } else {
        paint_shapes::disc(painter, c, r, _hot ? rgb(0.75, 0.16, 0.12, 0.72) : rgb(0.08, 0.08, 0.08, 0.55));
        const double arm = CROSS_SHARE * r;
        painter.setPen(QPen(rgb(1.0, 0.9, 0.85), 6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(c + QPointF(-arm, -arm), c + QPointF(arm, arm));
        painter.drawLine(c + QPointF(-arm, arm), c + QPointF(arm, -arm));
    }
    if (_hot) {
        ring(painter, c, r, 3, rgb(1.0, 0.5, 0.44, 0.95));
    } else {
        ring(painter, c, r, 2, rgb(0.85, 0.8, 0.7, 0.60));
    }
    QFont font = hud_font::bold();
    font.setPixelSize(CAPTION_SIZE);
    const QString caption = _hot ? QStringLiteral("松手取消") : QStringLiteral("取消施法");
    QPainterPath path;
    // addText() takes the left end of the baseline: half the caption's advance left of the centre,
    // and 28 below the edge of the circle.
    path.addText(QPointF(c.x() - QFontMetricsF(font).horizontalAdvance(caption) / 2.0, c.y() + r + CAPTION_DROP), font,
                 caption);
    // Outline before fill: the fill covers the inner half of the 6 wide stroke and leaves 3 around
    // the letters.
    painter.strokePath(path, QPen(rgb(0, 0, 0, 0.85), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, _hot ? rgb(1.0, 0.62, 0.55) : rgb(1.0, 0.95, 0.9));
}
