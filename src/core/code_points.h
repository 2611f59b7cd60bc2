#pragma once

#include <QString>

// Texts measured in characters as a reader counts them: whole code points, so a character
// outside the basic plane (an emoji, a rare Chinese character) is never cut into half a
// surrogate pair.
namespace code_points {

qsizetype count(const QString& text);
// The first `limit` code points of the text (all of it when it is shorter).
QString left(const QString& text, qsizetype limit);

}  // namespace code_points
