/*
 * Tests a prop's picture pixels against a few points of the character's body and moves the prop's
 * opacity. prepare_mask() has to run first, as a prop without a mask covers nobody.
 */
#include "world/map/map_occlusion_prop.h"

#include <cmath>

map_occlusion::Prop::Prop(QGraphicsItem* parent) : WorldPicture(parent)
{
    setFlag(ItemDoesntPropagateOpacityToChildren);
}

void map_occlusion::Prop::prepare_mask()
{
    if (picture().isNull()) {
        return;
    }
    const QString key = picture_path().isEmpty() ? QString::number(picture().cacheKey()) : picture_path();
    _mask = mask_for(key, picture());
}

bool map_occlusion::Prop::covers_player(QPointF feet) const
{
    // Only feet more than 2 units above the prop's position can be hidden: with the prop at y 100,
    // feet at 97 are tested further, feet at 98 are not.
    if (!isVisible() || !_mask || feet.y() >= pos().y() - BASE_MARGIN) {
        return false;
    }
    const QRectF drawn = drawn_rect().translated(pos());
    const QRectF body = BODY_BOX.translated(feet);
    const bool overlap = drawn.left() < body.right() && body.left() < drawn.right() && drawn.top() < body.bottom() &&
                         body.top() < drawn.bottom();
    if (!overlap || drawn.width() <= 0 || drawn.height() <= 0) {
        return false;
    }
    // Picture pixels per view unit, per axis: the picture is stretched over the drawn rect.
    const double per_x = _mask->size.width() / drawn.width();
    const double per_y = _mask->size.height() / drawn.height();
    for (const QPointF& point : BODY_POINTS) {
        const QPointF at = feet + point - drawn.topLeft();
        // Floored, since a plain cast would turn -0.5 into 0 and count a point just left of the
        // picture as its first column.
        const int x = static_cast<int>(std::floor(at.x() * per_x));
        const int y = static_cast<int>(std::floor(at.y() * per_y));
        if (x >= 0 && y >= 0 && x < _mask->size.width() && y < _mask->size.height() && _mask->solid(x, y)) {
            return true;
        }
    }
    return false;
}

void map_occlusion::Prop::fade_step(double delta_seconds)
{
    const double target = ghost_target ? GHOST_ALPHA : 1.0;
    const double duration = ghost_target ? FADE_OUT_SECONDS : FADE_IN_SECONDS;
    // A full fade spans 0.75 of opacity: fading out, a frame of 0.016 s moves 0.016 * 0.75 / 0.16
    // = 0.075.
    const double step = delta_seconds * (1.0 - GHOST_ALPHA) / duration;
    const double now = opacity();
    setOpacity(now < target ? std::min(target, now + step) : std::max(target, now - step));
}
