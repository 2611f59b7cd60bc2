#include "world/world_camera.h"

#include <algorithm>

void WorldCamera::place()
{
    _position = _limited(target);
}

void WorldCamera::advance(double seconds)
{
    const double weight = std::clamp(SMOOTHING_SPEED * seconds, 0.0, 1.0);
    _position += (_limited(target) - _position) * weight;
}

QSizeF WorldCamera::_span() const
{
    const double z = std::max(MIN_ZOOM, zoom);
    return {view.width() / z, view.height() / z};
}

QPointF WorldCamera::_limited(QPointF centre) const
{
    if (!limits) {
        return centre;
    }
    const QSizeF span = _span();
    // A map narrower than the view stays centred in it.
    const auto hold = [](double value, double low, double high, double half) {
        return high - low <= 2 * half ? (low + high) / 2 : std::clamp(value, low + half, high - half);
    };
    return {hold(centre.x(), limits->left(), limits->right(), span.width() / 2),
            hold(centre.y(), limits->top(), limits->bottom(), span.height() / 2)};
}

// Held again: limits or a zoom that changed since the last step never show beyond the map.
QRectF WorldCamera::visible_rect() const
{
    const QSizeF span = _span();
    const QPointF centre = _limited(_position) + offset;
    return {centre.x() - span.width() / 2, centre.y() - span.height() / 2, span.width(), span.height()};
}
