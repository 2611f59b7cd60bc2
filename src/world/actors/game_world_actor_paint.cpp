// The drawn half of the world actor: its body made in code when no picture shows, the
// shadow, the shield bubble, the rings, the name and title, the health bar and the state.
#include "core/colour_shade.h"
#include "world/actors/actor_body_sprite.h"
#include "world/actors/actor_flight_rig.h"
#include "world/actors/actor_vector_body_cache.h"
#include "world/actors/combat_identity.h"
#include "world/actors/game_world_actor.h"
#include "world/device_scale.h"
#include "world/effects/combat_art.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>
#include <cmath>

namespace {

QColor rgba(const std::array<double, 4>& c)
{
    return QColor::fromRgbF(float(c[0]), float(c[1]), float(c[2]), float(c[3]));
}

// Rings lie on the ground: circles squashed to this share of their height.
constexpr double RING_SQUASH = 0.38;

QRectF ellipse(QPointF centre, double radius, double squash)
{
    return {centre.x() - radius, centre.y() - radius * squash, 2 * radius, 2 * radius * squash};
}

QPainterPath ground_arc(double radius, double from, double to)
{
    QPainterPath path;
    constexpr int STEPS = 8;
    for (int i = 0; i <= STEPS; ++i) {
        const double a = from + (to - from) * i / STEPS;
        const QPointF p(radius * std::cos(a), RING_SQUASH * radius * std::sin(a));
        i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    return path;
}

const QHash<QString, QColor>& monster_tints()
{
    static const QHash<QString, QColor> tints = {
        {"deer", QColor("#b9a678")}, {"boar", QColor("#8c7770")},  {"fox", QColor("#8eae9d")},
        {"wolf", QColor("#8597a3")}, {"golem", QColor("#b88567")}, {"scorpion", QColor("#ab6b56")},
    };
    return tints;
}

// The soft shadow under every actor, rendered once per zoom step: filling an antialiased
// ellipse for each of hundreds of actors every frame was a large share of a crowded frame.
constexpr QRectF SHADOW_BOX(3 - 23, 3 - 23 * 0.32, 46, 46 * 0.32);

void paint_ground_shadow(QPainter* painter)
{
    static QHash<double, QPixmap> held;
    const double scale = device_scale::stepped(device_scale::of(painter));
    auto found = held.find(scale);
    if (found == held.end()) {
        const QSize pixels = (SHADOW_BOX.size() * scale).toSize() + QSize(2, 2);
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter into(&image);
        into.setRenderHint(QPainter::Antialiasing);
        into.setPen(Qt::NoPen);
        into.setBrush(QColor(0, 0, 0, int(0.22 * 255)));
        into.scale(scale, scale);
        into.drawEllipse(QRectF(QPointF(0, 0), SHADOW_BOX.size()));
        into.end();
        found = held.insert(scale, device_scale::picture_of(image, scale));
    }
    device_scale::draw(painter, SHADOW_BOX.topLeft(), *found);
}

}  // namespace

QColor GameWorldActor::_tint() const
{
    QColor base = monster_tints().value(data.appearance(), QColor("#aaaaaa"));
    if (data.kind() == "player") {
        // The robe tells the two player bodies apart.
        base = QColor(data.appearance() == "male" ? "#a4cbd8" : "#d1b6d1");
    } else if (combat_art::is_person(data.kind())) {
        base = QColor("#c9b48e");  // townsfolk wear plain cloth, never a player's robe
    }
    return _hit_flash > 0.0 ? colour_shade::lightened(base, 0.6) : base;
}

// Asked several times a frame for every actor: worked out when the texts or the parts' reach
// change, which each tell the scene first.
void GameWorldActor::_measure_bounds()
{
    const double half = std::max({90.0, _caption.width() / 2 + 8, _title_width / 2 + 8});
    _bounds = QRectF(-half, -260.0, 2 * half, 300.0).united(_parts_reach);
}

void GameWorldActor::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (data.is_empty()) {
        return;
    }
    painter->setRenderHint(QPainter::Antialiasing);
    // The sword goes behind the body or in front of it, and both under everything else.
    const bool sheet_body = !body_only && _sprite && !_sprite->picture().isNull();
    if (_rig && (_rig->depth() < 0.0 || !sheet_body)) {
        _rig->paint(painter);
    }
    if (sheet_body) {
        _sprite->paint(painter);
        if (_rig && _rig->depth() >= 0.0) {
            _rig->paint(painter);
        }
    } else {
        painter->save();
        painter->translate(_flight_offset());
        const double facing = _shown_facing();
        ActorVectorBodyCache::paint(painter, {data.appearance(), combat_art::is_person(data.kind()), _tint(), _phase,
                                              _moving, std::cos(facing) < 0.0});
        painter->restore();
    }
    if (body_only) {
        return;
    }
    paint_ground_shadow(painter);
    if (_dead()) {
        return;
    }
    if (shield_fraction(data) > 0.0) {
        const QRectF bubble = ellipse(QPointF(0, -34), 33, 1.2);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor::fromRgbF(1.0f, 0.9f, 0.55f, 0.12f));
        painter->drawEllipse(bubble);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(rgba(SHIELD_EDGE), 2.5));
        painter->drawEllipse(bubble);
    }
    _paint_rings(painter);
    _paint_texts(painter);
    _paint_health(painter);
}

void GameWorldActor::_paint_rings(QPainter* painter) const
{
    painter->setBrush(Qt::NoBrush);
    if (is_self) {
        painter->setPen(QPen(QColor("#e3cd87"), 2));
        painter->drawEllipse(ellipse({}, 27, RING_SQUASH));
        return;
    }
    if (!selected) {
        return;
    }
    painter->setPen(QPen(QColor(LOCK_COLOR), 2.5));
    painter->drawEllipse(ellipse({}, 29, RING_SQUASH));
    const double f = _lock_flash / LOCK_FLASH;
    QColor bracket(LOCK_COLOR);
    bracket.setAlphaF(float(1.0 - 0.5 * f));
    painter->setPen(QPen(bracket, 3, Qt::SolidLine, Qt::RoundCap));
    for (const double degrees : {45.0, 135.0, 225.0, 315.0}) {
        const double centre = qDegreesToRadians(degrees);
        painter->drawPath(ground_arc(38.0 + 46.0 * f, centre - 0.3, centre + 0.3));
    }
}

void GameWorldActor::_paint_texts(QPainter* painter)
{
    const double baseline = name_baseline_y();
    if (names_enabled && (show_name || selected || is_self)) {
        _caption.recolour(combat_identity::name_color(data, is_self));
        _caption.paint(painter, QPointF(0, baseline));
        if (!data.title().isEmpty()) {
            _title.set(data.title(), QColor("#dec184"));
            _title.paint(painter, QPointF(0, baseline - 22));
        }
    }
    if (is_self || selected) {
        _state_caption.set(state_caption(data.state()), QColor("#ccc9ad"));
        _state_caption.paint(painter, QPointF(0, 22));
    }
}

void GameWorldActor::_paint_health(QPainter* painter) const
{
    if (!health_bars_enabled) {
        return;
    }
    static const QColor TROUGH("#252c2c");
    static const QColor CHIP("#e9b475");
    // Drawn for every actor in view: the bars are moved by the offset themselves and the hint
    // is put back by hand, rather than moving the painter or saving its state.
    const double offset = overhead_offset();
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    // Straight bars: edges on whole pixels read as well and fill far faster than blended ones.
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QRectF bar = HEALTH_BAR_RECT.translated(0, offset);
    const QRectF fill = HEALTH_FILL_RECT.translated(0, offset);
    painter->fillRect(bar, TROUGH);
    const double health = health_fraction(data);
    // The chip shows only where it runs ahead of the health, which is drawn over it opaque.
    if (_chip > health) {
        painter->fillRect(QRectF(fill.topLeft(), QSizeF(fill.width() * _chip, fill.height())), CHIP);
    }
    painter->fillRect(QRectF(fill.topLeft(), QSizeF(fill.width() * health, fill.height())),
                      combat_identity::health_color(data, in_party));
    const double shield = shield_fraction(data);
    if (shield > 0.0) {
        const double width = fill.width() * shield;
        const double left = std::min(fill.left() + fill.width() * health, fill.right() - width);
        painter->fillRect(QRectF(left, fill.top(), width, fill.height()), rgba(SHIELD_FILL));
        painter->fillRect(QRectF(bar.left(), bar.top() - 3, bar.width() * shield, 2), rgba(SHIELD_EDGE));
    }
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
}
