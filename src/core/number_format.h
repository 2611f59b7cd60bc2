#pragma once

#include <QString>
#include <QtGlobal>

// How amounts and measured values are written for the player. Whole numbers are 64-bit;
// values beyond that range stop at its ends instead of wrapping.
namespace number_format {

// The minus sign of signed texts (U+2212), never a hyphen.
extern const QString MINUS;
// What a change of zero reads.
extern const QString NO_CHANGE;

// Compact caption: "%.1f亿" from 100000000, "%.1f万" from 10000, else the whole number
// (negative amounts too).
QString compact(qint64 amount);
// The whole number in full with a comma every three digits: 1234567 gives "1,234,567".
QString grouped(qint64 amount);

// The nearest whole number when the value lies within 0.05 of it, else one decimal:
// 12.96 gives "13", 5.1 gives "5.1", 0.78 gives "0.8".
QString whole_or_tenth(double value);
// "%.1f%%": 12.5 gives "12.5%".
QString percent(double value);
// "+" for a change above zero, else the minus sign, followed by the text of its magnitude.
QString signed_text(double change, const QString& magnitude_text);

}  // namespace number_format
