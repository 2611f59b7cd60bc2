#include "world/plate_text.h"

#include "core/code_points.h"

#include <QFontInfo>
#include <QFontMetricsF>

namespace plate_text {

QString fit(const QString& text, const QFont& font)
{
    QString shown = text;
    // UTF-16 units are never fewer than code points: a short text needs no count.
    if (text.size() > MAX_CODE_POINTS) {
        const QString head = code_points::left(text, MAX_CODE_POINTS);
        if (head.size() < text.size()) {
            shown = code_points::left(head, MAX_CODE_POINTS - 1) + ELLIPSIS;
        }
    }
    const double em = QFontInfo(font).pixelSize();
    return QFontMetricsF(font).elidedText(shown, Qt::ElideRight, MAX_EMS * em);
}

}  // namespace plate_text
