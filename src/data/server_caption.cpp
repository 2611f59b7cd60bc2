/*
 * Blanks texts shaped like internal ids: "title_01" is hidden, while "2024" (no letter) and "Kill"
 * (capital) are shown.
 */
#include "data/server_caption.h"

#include <QRegularExpression>

bool server_caption::is_key(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9_.:-]*[a-z][a-z0-9_.:-]*$"));
    return pattern.match(text.trimmed()).hasMatch();
}

QString server_caption::shown(const QString& text)
{
    // Trimming applies to the test alone; a caption is returned with its spaces.
    return is_key(text) ? QString() : text;
}
