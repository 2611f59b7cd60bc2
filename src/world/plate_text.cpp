/*
 * Shortens a text in two steps, first by code points and then by its measured width in the given
 * font.
 */
#include "world/plate_text.h"

#include "core/code_points.h"

#include <QFontInfo>
#include <QFontMetricsF>

namespace plate_text {

QString fit(const QString& text, const QFont& font)
{
    const QString shown = code_points::cut(text, MAX_CODE_POINTS);
    // QFontInfo gives pixels even for a font sized in points, where QFont::pixelSize() is -1.
    const double em = QFontInfo(font).pixelSize();
    return QFontMetricsF(font).elidedText(shown, Qt::ElideRight, MAX_EMS * em);
}

}  // namespace plate_text
