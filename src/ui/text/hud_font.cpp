/*
 * Builds one bold sans-serif font from the family list on first use and hands out copies of it; a
 * control given the font keeps the size it already had.
 */
#include "ui/text/hud_font.h"

#include <QWidget>

const QStringList& hud_font::families()
{
    static const QStringList list{
        QStringLiteral("Microsoft YaHei"),    QStringLiteral("PingFang SC"),         QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("Source Han Sans SC"), QStringLiteral("Droid Sans Fallback"), QStringLiteral("sans-serif"),
    };
    return list;
}

QFont hud_font::bold()
{
    static const QFont font = [] {
        QFont made;
        made.setFamilies(families());
        made.setWeight(static_cast<QFont::Weight>(WEIGHT));
        made.setStyleHint(QFont::SansSerif);
        return made;
    }();
    return font;
}

void hud_font::apply(QWidget* control)
{
    if (control == nullptr) {
        return;
    }
    QFont font = bold();
    const QFont own = control->font();
    // A QFont is sized in pixels or in points, and pixelSize() is -1 for one sized in points, so a
    // control at 20 px takes this branch and one at 12 pt the other.
    if (own.pixelSize() > 0) {
        font.setPixelSize(own.pixelSize());
    } else {
        font.setPointSizeF(own.pointSizeF());
    }
    control->setFont(font);
}
