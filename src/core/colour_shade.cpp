/*
 * Shades a colour channel by channel in floating point RGB, passing alpha through, or replaces the
 * alpha alone.
 */
#include "core/colour_shade.h"

#include <algorithm>
#include <cmath>

namespace colour_shade {

QColor lightened(const QColor& colour, double amount)
{
    // A channel of 0.2 with amount 0.5 becomes 0.6.
    const auto towards_white = [amount](float channel) { return float(channel + (1.0 - channel) * amount); };
    return QColor::fromRgbF(towards_white(colour.redF()), towards_white(colour.greenF()), towards_white(colour.blueF()),
                            colour.alphaF());
}

QColor darkened(const QColor& colour, double amount)
{
    // A channel of 0.8 with amount 0.25 becomes 0.6.
    const auto towards_black = [amount](float channel) { return float(channel * (1.0 - amount)); };
    return QColor::fromRgbF(towards_black(colour.redF()), towards_black(colour.greenF()), towards_black(colour.blueF()),
                            colour.alphaF());
}

QColor with_alpha(QColor colour, double alpha)
{
    // NaN is tested apart because it fails clamp's comparisons and would pass through unchanged.
    colour.setAlphaF(std::isnan(alpha) ? 0.0f : float(std::clamp(alpha, 0.0, 1.0)));
    return colour;
}

}  // namespace colour_shade
