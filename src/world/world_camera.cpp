#include "world/world_camera.h"

#include <algorithm>

void WorldCamera::place()
{
    _position = target;
}

void WorldCamera::advance(double seconds)
{
    const double weight = std::clamp(SMOOTHING_SPEED * seconds, 0.0, 1.0);
    _position += (target - _position) * weight;
}

QPointF WorldCamera::_limited(QPointF centre, QSizeF span) const
{
    if (!limits) {
        return centre;
    }
    // A map narrower than the view stays centred in it.
    const auto hold = [](double value, double low, double high, double half) {
        return high - low <= 2 * half ? (low + high) / 2 : std::clamp(value, low + half, high - half);
    };
    return {hold(centre.x(), limits->left(), limits->right(), span.width() / 2),
            hold(centre.y(), limits->top(), limits->bottom(), span.height() / 2)};
}

QRectF WorldCamera::visible_rect(QSizeF view_pixels) const
{
    const double z = std::max(MIN_ZOOM, zoom);
    const QSizeF span(view_pixels.width() / z, view_pixels.height() / z);
    const QPointF centre = _limited(_position, span) + offset;
    return {centre.x() - span.width() / 2, centre.y() - span.height() / 2, span.width(), span.height()};
}
