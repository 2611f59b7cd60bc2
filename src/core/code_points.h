#pragma once

#include <QString>

// Texts measured in characters as a reader counts them: whole code points, so a character
// outside the basic plane (an emoji, a rare Chinese character) is never cut into half a
// surrogate pair.
namespace code_points {

inline constexpr QChar ELLIPSIS{0x2026};

// The text kept to `limit` code points: a longer one is cut to its first `limit` - 1 and an
// ellipsis (to nothing for a limit of 0). Laying out or measuring a text costs with its length, so a text from the server
// is cut to what its place can show first; a text that fits comes back as it is.
QString cut(const QString& text, qsizetype limit);
qsizetype count(const QString& text);
// The first `limit` code points of the text (all of it when it is shorter).
QString left(const QString& text, qsizetype limit);
// The text as one line: each line break (CR LF, CR or LF) and each tab becomes a space, every
// other control character is dropped.
QString one_line(const QString& text);

}  // namespace code_points
