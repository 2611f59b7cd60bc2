#pragma once

#include <QColor>

// Lighter, darker and more transparent versions of one colour for drawn art. Lighter and
// darker keep the alpha as it was.
namespace colour_shade {

// Each channel moved `amount` (0..1) of the way towards white.
QColor lightened(const QColor& colour, double amount);
// Each channel scaled down by `amount` (0..1) towards black.
QColor darkened(const QColor& colour, double amount);
// The colour at opacity `alpha`, held to 0..1 (NaN draws nothing): the fades of drawn art
// compute it and may overshoot either end.
QColor with_alpha(QColor colour, double alpha);

}  // namespace colour_shade
