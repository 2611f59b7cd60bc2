// Drawing of the skill effects: auras, then every effect in list order, each a blend of two
// sheet frames, with the artifact glow beneath and above the strongest tiers.
#include "world/effects/skill_effects.h"

#include "core/colour_shade.h"
#include "world/actors/game_world_actor.h"
#include "world/effects/effect_frame_cache.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

double clamp01(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

QColor mixed(const QColor& from, const QColor& to, double share)
{
    // Share 0 gives `from` and 1 gives `to`; the result is opaque whatever alpha the inputs had.
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * share),
                            float(from.greenF() + (to.greenF() - from.greenF()) * share),
                            float(from.blueF() + (to.blueF() - from.blueF()) * share));
}

}  // namespace

void skill_effects::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (_effects.empty() && _auras.empty()) {
        return;
    }
    // The drawing helpers set absolute transforms and opacities, so they build on these two
    // values. Without them the view's scroll and zoom would be lost. The painter's state is put
    // back at the end for whatever is drawn next.
    _base = painter->transform();
    _base_opacity = painter->opacity();
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Auras go first so that effects lie over them.
    _paint_auras(painter);
    for (const Effect& effect : _effects) {
        _paint_effect(painter, effect);
    }
    painter->setTransform(_base);
    painter->setOpacity(_base_opacity);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
    painter->setPen(pen);
    painter->setBrush(brush);
}

QPointF skill_effects::anchor(const Effect& effect)
{
    return (_present(effect.owner) ? effect.owner->pos() : effect.destination) - QPointF(0, EFFECT_LIFT);
}

void skill_effects::_paint_auras(QPainter* painter) const
{
    // Four frames at 8 per second repeat every 0.5 s. Looping in _blend lets position 3.5 fade
    // frame 3 into frame 0.
    const double frame = std::fmod(_clock * AURA_FPS, 4.0);
    for (const Aura& aura : _auras) {
        // Checked again here because an actor can die or leave between two aura syncs.
        if (!_present(aura.actor) || aura.actor->data.health_current() <= 0) {
            continue;
        }
        const Stamp stamp{aura.actor->pos() - QPointF(0, AURA_LIFT), AURA_SIZE, 0.0, aura.own ? 0.48 : 0.25, frame};
        for (int i = 0; i < aura.style_count; ++i) {
            if (!aura.styles[i].sheet.isNull()) {
                _blend(painter, aura.styles[i].sheet, stamp, true);
            }
        }
    }
}

void skill_effects::_paint_effect(QPainter* painter, const Effect& effect)
{
    if (effect.sheet.isNull()) {
        return;
    }
    if (effect.kind == QLatin1StringView("projectile")) {
        _paint_projectile(painter, effect);
        return;
    }
    const double t = clamp01(effect.age / effect.life);
    // Opacity stays full for the first two thirds of the life, then falls to 0. Frames advance at
    // 12 per second, so the last one is reached after 0.25 s and held.
    Stamp stamp{anchor(effect), EFFECT_SIZE, 0.0, clamp01((1 - t) * 3), std::min(3.0, 12 * effect.age)};
    double scale = release_scale(effect.age, t);
    if (effect.kind == QLatin1StringView("hit")) {
        stamp.size = hit_size(effect.profile.radius);
    } else if (effect.kind == QLatin1StringView("impact")) {
        // A burst plays just the last two frames, and begins to fade at t = 0.6.
        stamp.frame = 2 + t;
        scale = 0.9 + 0.25 * t;
        stamp.opacity = clamp01((1 - t) * 2.5);
    } else if (effect.kind == QLatin1StringView("swing")) {
        // Turns the swing towards the target and moves it 20 units that way.
        stamp.angle = std::atan2(effect.direction.y(), effect.direction.x());
        stamp.point += 20 * effect.direction;
    } else if (effect.kind == QLatin1StringView("cast")) {
        // A cast has a charge and then a release of FX_LIFE. For a cast time of 0.5 the life is
        // 0.8, so the charge lasts about 0.47 s: frame 0 is held, growing and pulsing three times
        // a second. The release restarts the pop and runs from frame 1 to frame 3. A charge of
        // 0.02 s or less keeps the plain values set above.
        const double charge = effect.life - FX_LIFE;
        if (charge > 0.02 && effect.age < charge) {
            stamp.frame = 0;
            scale = 0.85 + 0.12 * std::min(1.0, effect.age / charge) + 0.05 * std::sin(2 * M_PI * 3 * effect.age);
            stamp.opacity = std::min(1.0, effect.age / 0.12);
        } else if (charge > 0.02) {
            const double release = (effect.age - charge) / FX_LIFE;
            stamp.frame = std::min(3.0, 1 + 2.5 * release);
            scale = release_scale(effect.age - charge, release);
            stamp.opacity = clamp01((1 - release) * 3);
        }
    }
    // Tier 5 is drawn 1.4 times as large as tier 1; tier 0 keeps the plain size.
    if (effect.tier >= 1) {
        stamp.size *= 1 + 0.1 * (effect.tier - 1);
    }
    const double alpha = stamp.opacity * (effect.important ? 1.0 : 0.55);
    stamp.size *= scale;
    stamp.opacity = alpha;
    // The order of calls is the order of layers: glow, sheet, then rings and sparks. Both glows
    // receive the final size and opacity, so they follow the pop and the fade.
    if (effect.tier >= 2) {
        _paint_glow_under(painter, effect, stamp, alpha, t);
    }
    _blend(painter, effect.sheet, stamp);
    if (effect.tier >= 3) {
        _paint_glow_over(painter, effect, stamp, alpha, t);
    }
}

void skill_effects::_paint_projectile(QPainter* painter, const Effect& effect) const
{
    const double t = clamp01(effect.age / effect.life);
    const QPointF lift(0, EFFECT_LIFT);
    const QPointF from = effect.origin - lift;
    // The end point follows the target while it is on the map, so the flight bends after a moving
    // target and still arrives on time.
    const QPointF to = (_present(effect.target) ? effect.target->pos() : effect.destination) - lift;
    const QPointF line = to - from;
    const double angle = std::atan2(line.y(), line.x());
    const double tint = effect.important ? 1.0 : 0.55;
    // The farther, fainter ghost is drawn first and the head last, so nearer pictures cover those
    // behind.
    for (int ghost = 2; ghost >= 1; --ghost) {
        // Each ghost trails by 0.07 s, turned into a share of the flight: with a life of 0.5 they
        // lie 0.14 and 0.28 of the way behind. The clamp keeps them at the origin at the start.
        const double at = clamp01(t - 0.07 * ghost / std::max(effect.life, PROJECTILE_MIN_LIFE));
        _blend(painter, effect.sheet,
               {from + at * line, PROJECTILE_SIZE * (1 - 0.12 * ghost), angle, 0.28 / ghost * tint, 1});
    }
    // The head swells and shrinks by 6 percent, eight times a second.
    const double head = PROJECTILE_SIZE * (1 + 0.06 * std::sin(2 * M_PI * 8 * effect.age));
    _blend(painter, effect.sheet, {from + t * line, head, angle, tint, 1});
}

QColor skill_effects::_glow_colour(const QString& ability, int tier)
{
    const QColor colour = TIER_COLORS.value(ability, TREASURE_GOLD);
    // Tier 5 shifts the skill's colour 45 percent of the way to gold.
    return tier >= 5 ? mixed(colour, TREASURE_GOLD, 0.45) : colour;
}

void skill_effects::_paint_glow_under(QPainter* painter, const Effect& effect, const Stamp& stamp, double alpha,
                                      double t)
{
    const QColor c = _glow_colour(effect.ability, effect.tier);
    Stamp glow = stamp;
    // Size and strength rise with the tier: 1.26 times the stamp at 0.22 opacity for tier 2, 1.41
    // times at 0.4 for tier 5.
    glow.size = (1.16 + 0.05 * effect.tier) * stamp.size;
    glow.opacity = alpha * (0.1 + 0.06 * effect.tier);
    _blend(painter, _tinted(effect.sheet, 1 + 0.5 * c.redF(), 1 + 0.5 * c.greenF(), 1 + 0.5 * c.blueF()), glow);
    if (effect.tier < 5) {
        return;
    }
    Stamp treasure = stamp;
    treasure.size = 1.38 * stamp.size;
    // The second layer turns by up to 0.7 radians over the life, apart from the sheet above it.
    treasure.angle += 0.7 * t;
    treasure.opacity = alpha * 0.22;
    _blend(painter, _tinted(effect.sheet, 1.6, 1.4, 0.9), treasure);
    const double radius = 0.2 * stamp.size * (1 - t);
    // _blend leaves the painter at its last stamp's transform and opacity, while the ellipse is
    // given in layer coordinates.
    painter->setTransform(_base);
    painter->setOpacity(_base_opacity);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour_shade::with_alpha(QColor::fromRgbF(1, 0.95f, 0.72f), alpha * 0.45 * (1 - t)));
    painter->drawEllipse(stamp.point, radius, radius * 0.62);
}

void skill_effects::_paint_glow_over(QPainter* painter, const Effect& effect, const Stamp& stamp, double alpha,
                                     double t) const
{
    const QColor c = _glow_colour(effect.ability, effect.tier);
    const int tier = effect.tier;
    // Reset for the same reason as in _paint_glow_under: the sheet has just been drawn.
    painter->setTransform(_base);
    painter->setOpacity(_base_opacity);
    painter->setBrush(Qt::NoBrush);
    const QPointF ring_centre = stamp.point + QPointF(0, 24);
    // One ring at tier 3, three at tier 5. Each grows as k runs from 0 to 1 and fades out on the
    // way, so the jump back to 0 is not seen at the outer edge.
    for (int r = 0; r < tier - 2; ++r) {
        const double k = std::fmod(1.3 * t + 0.34 * r, 1.0);
        const double radius = (0.28 + 0.5 * k) * stamp.size;
        painter->setPen(QPen(colour_shade::with_alpha(c, alpha * (1 - k) * 0.85), 1.5 + 0.6 * tier));
        painter->drawEllipse(ring_centre, radius, radius * 0.55);
    }
    // Gives 4 sparks at tier 3, 8 at tier 4 and 16 at tier 5.
    const int sparks = 4 * (tier - 2) + (tier >= 5 ? 4 : 0);
    const double half = 2.5 + tier;
    painter->setPen(QPen(colour_shade::with_alpha(mixed(c, Qt::white, 0.35), alpha * (1 - 0.7 * t)), 1.5));
    for (int i = 0; i < sparks; ++i) {
        // Sparks start evenly spaced; neighbours circle in opposite directions. The sine below
        // depends on the index alone, so each keeps its own distance factor without flicker.
        const double angle = i * 2 * M_PI / sparks + (i % 2 == 0 ? 1.8 : -1.8) * t;
        const double distance = (0.22 + 0.42 * t) * stamp.size * (0.82 + 0.18 * std::sin(1.7 * i));
        const QPointF at = stamp.point + QPointF(std::cos(angle) * distance, std::sin(angle) * distance * 0.62);
        painter->drawLine(at - QPointF(half, 0), at + QPointF(half, 0));
        painter->drawLine(at - QPointF(0, half), at + QPointF(0, half));
    }
}

// The whole frame at the opacity, and the next one over it by the fraction of the position.
void skill_effects::_blend(QPainter* painter, const QPixmap& sheet, const Stamp& stamp, bool loop) const
{
    if (stamp.opacity <= 0.001) {
        return;
    }
    // Position 1.4 draws frame 1 at full opacity and frame 2 over it at 40 percent. Without
    // looping, frame 3 has no successor and is drawn once.
    const int whole = int(std::floor(stamp.frame));
    const double weight = stamp.frame - whole;
    const int frame = ((whole % 4) + 4) % 4;
    const int next = loop ? (whole + 1) % 4 : std::min(whole + 1, 3);
    _draw_frame(painter, sheet, frame, stamp, stamp.opacity);
    if (weight > 0.02 && next != frame) {
        _draw_frame(painter, sheet, next, stamp, stamp.opacity * weight);
    }
}

// Frames lie in a 2 x 2 grid: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
void skill_effects::_draw_frame(QPainter* painter, const QPixmap& sheet, int frame, const Stamp& stamp,
                                double opacity) const
{
    const double cell_w = sheet.width() / 2.0;
    const double cell_h = sheet.height() / 2.0;
    const QRectF source((frame % 2) * cell_w, (frame / 2) * cell_h, cell_w, cell_h);
    painter->setOpacity(_base_opacity * clamp01(opacity));
    // Upright stamps go through the frame cache first; when it returns false, and for turned
    // stamps, the sheet is drawn directly below.
    if (stamp.angle == 0.0) {
        painter->setTransform(_base);
        if (effect_frame_cache::paint(painter, sheet, source, stamp.point, stamp.size)) return;
    }
    QTransform placed = _base;
    // Moving before turning makes the frame rotate about its own centre.
    placed.translate(stamp.point.x(), stamp.point.y());
    placed.rotateRadians(stamp.angle);
    painter->setTransform(placed);
    painter->drawPixmap(QRectF(-stamp.size / 2, -stamp.size / 2, stamp.size, stamp.size), sheet, source);
}

const QPixmap& skill_effects::_tinted(const QPixmap& sheet, double r, double g, double b)
{
    // Factors are rounded to steps of 1/64 and packed one per byte, so 1.6 becomes 102 and nearly
    // equal tints share one picture.
    const auto step = [](double factor) { return std::clamp(int(std::lround(factor * 64)), 0, 255); };
    const int tint = (step(r) << 16) | (step(g) << 8) | step(b);
    for (const Tinted& kept : _tints) {
        if (kept.sheet_key == sheet.cacheKey() && kept.tint == tint) {
            return kept.picture;
        }
    }
    // In premultiplied pixels no channel may exceed alpha, hence the cap in `channel`: red 100 at
    // alpha 128 times 1.5 would be 150 and is cut to 128.
    QImage image = sheet.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            const auto channel = [alpha](int value, double factor) { return std::min(alpha, int(value * factor)); };
            line[x] = qRgba(channel(qRed(line[x]), r), channel(qGreen(line[x]), g), channel(qBlue(line[x]), b), alpha);
        }
    }
    // Drops the picture made first, not the one least used. This and the push below can move or
    // remove entries, so a returned reference holds only until the next call; _paint_glow_under
    // passes each one straight to _blend.
    if (int(_tints.size()) >= TINTED_KEPT) {
        _tints.erase(_tints.begin());
    }
    _tints.push_back({sheet.cacheKey(), tint, QPixmap::fromImage(image)});
    return _tints.back().picture;
}
