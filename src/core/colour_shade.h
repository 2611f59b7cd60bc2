#pragma once

#include <QColor>

// Lighter and darker versions of one colour for drawn art: the alpha stays as it was.
namespace colour_shade {

// Each channel moved `amount` (0..1) of the way towards white.
QColor lightened(const QColor& colour, double amount);
// Each channel scaled down by `amount` (0..1) towards black.
QColor darkened(const QColor& colour, double amount);

}  // namespace colour_shade
