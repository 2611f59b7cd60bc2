#pragma once

#include <QString>

// Turns the chat's bracket markup into the HTML subset Qt's rich text shows. Only the tags
// the chat formatter writes become HTML: [color=#rrggbb], [url=player:…] and [url=entry:…]
// with a URI-encoded value, [u] and [lb]. Every text run is HTML-escaped, and anything else
// that looks like a tag (or a closing tag without its opening) is shown as the text it is,
// so no text from a player or the server can style, link or load anything.
class bracket_markup {
public:
    static QString to_html(const QString& markup);
    // True for the link values the formatter writes: a known scheme and URI-encoded text.
    static bool valid_link(const QString& value);

    bracket_markup() = delete;
};
