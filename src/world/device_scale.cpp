#include "world/device_scale.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace device_scale {

double of(const QPainter* painter)
{
    const QTransform t = painter->deviceTransform();
    return std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
}

double stepped(double scale)
{
    constexpr double STEPS_PER_DOUBLING = 8.0;
    return std::exp2(std::round(std::log2(std::max(scale, 0.05)) * STEPS_PER_DOUBLING) / STEPS_PER_DOUBLING);
}

bool needs_smoothing(const QPainter* painter, double stepped_scale)
{
    return painter->deviceTransform().type() > QTransform::TxScale || std::abs(of(painter) / stepped_scale - 1.0) > 0.01;
}

}  // namespace device_scale
