#pragma once

class QLineEdit;

// Keeps a line edit's text one line (code_points::one_line: breaks and tabs become spaces, other
// control characters go) and at most `limit` characters counted in code points, so a character
// outside the basic plane is never cut into half a surrogate pair (QLineEdit's own maximum
// length counts UTF-16 units). Typing, pasting and setText are all held to it.
namespace code_point_limit {

void apply(QLineEdit* input, int limit);

}  // namespace code_point_limit
