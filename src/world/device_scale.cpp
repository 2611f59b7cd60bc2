#include "world/device_scale.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace device_scale {

double of(const QPainter* painter)
{
    const QTransform t = painter->deviceTransform();
    return std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
}

namespace {
constexpr double STEPS_PER_DOUBLING = 256.0;
}

int step_of(double scale)
{
    return int(std::lround(std::log2(std::max(scale, 0.05)) * STEPS_PER_DOUBLING));
}

double stepped(double scale)
{
    return std::exp2(step_of(scale) / STEPS_PER_DOUBLING);
}

bool needs_smoothing(const QPainter* painter, double stepped_scale, int extent)
{
    return painter->deviceTransform().type() > QTransform::TxScale ||
           std::abs(of(painter) / stepped_scale - 1.0) * std::max(extent, 1) > 1.0;
}

QTransform place_on_pixels(QPainter* painter, QPointF device_point, double ratio)
{
    const QTransform world = painter->worldTransform();
    const QTransform beyond = world.inverted() * painter->deviceTransform();
    const QPointF corner(std::round(device_point.x()), std::round(device_point.y()));
    painter->setWorldTransform(QTransform::fromScale(ratio, ratio) * QTransform::fromTranslate(corner.x(), corner.y()) *
                               beyond.inverted());
    return world;
}

void draw(QPainter* painter, QPointF at, const QPixmap& picture, bool smooth)
{
    const double ratio = picture.devicePixelRatio();
    if (!needs_smoothing(painter, ratio, std::max(picture.width(), picture.height()))) {
        const QTransform kept = place_on_pixels(painter, painter->deviceTransform().map(at), ratio);
        painter->drawPixmap(QPointF(0, 0), picture);
        painter->setWorldTransform(kept);
        return;
    }
    const bool was_smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    painter->drawPixmap(at, picture);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, was_smooth);
}

}  // namespace device_scale
