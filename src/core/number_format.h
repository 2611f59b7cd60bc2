#pragma once

#include <QString>
#include <QtGlobal>

// How amounts are written for the player.
namespace number_format {

// Compact caption: "%.1f亿" from 100000000, "%.1f万" from 10000, else the whole number
// (negative amounts too).
QString compact(qint64 amount);
// The whole number in full with a comma every three digits: 1234567 gives "1,234,567".
QString grouped(qint64 amount);

}  // namespace number_format
