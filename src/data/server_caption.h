#pragma once

#include <QString>

// Texts the server sends for the client to show. A server may fill such a field with one of
// its internal ids ("kill", "title_01") rather than a caption; an id is never a caption in
// this client's language, so it is never put on screen as one.
class server_caption {
public:
    // True for the shape of an id: lower-case Latin letters, digits and "_", ".", ":" or "-",
    // with at least one letter.
    static bool is_key(const QString& text);
    // The text, or an empty one when it is an id.
    static QString shown(const QString& text);

    server_caption() = delete;
};
