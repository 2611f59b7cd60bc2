#pragma once

#include "core/code_points.h"

#include <QFont>
#include <QString>

// Text the world view draws on a plate (names, titles, realms, portal and NPC plates, loot
// and warning captions) comes from the server and may be of any length. Laying out and
// outlining a text costs with its length, so a text is cut to what a plate can show before
// either happens: a name of 65,536 characters costs what one of 20 does.
namespace plate_text {

// The widest plate, in ems of its font: the longest caption a legal entity has (a boss's
// 12-character name with its prefix and realm, about 20 ems) shows whole.
inline constexpr double MAX_EMS = 24.0;
// More characters than a plate of MAX_EMS can show even of the narrowest letters a name
// takes; only this many are laid out at all.
inline constexpr qsizetype MAX_CODE_POINTS = 48;
inline constexpr QChar ELLIPSIS = code_points::ELLIPSIS;

// The text as a plate in this font shows it: cut to MAX_CODE_POINTS whole code points, then
// elided to MAX_EMS, each time with an ellipsis at the end. A text that fits comes back as it
// is, so fitting a fitted text changes nothing.
QString fit(const QString& text, const QFont& font);

}  // namespace plate_text
