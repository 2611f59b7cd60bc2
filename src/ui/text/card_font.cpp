#include "ui/text/card_font.h"

const QStringList& card_font::families()
{
    static const QStringList list{QStringLiteral("KaiTi"), QStringLiteral("STKaiti"), QStringLiteral("Kaiti SC"),
                                  QStringLiteral("Noto Serif CJK SC"), QStringLiteral("serif")};
    return list;
}

QFont card_font::of(int pixel_size)
{
    static const QFont base = [] {
        QFont made;
        made.setFamilies(families());
        made.setStyleHint(QFont::Serif);
        return made;
    }();
    QFont sized = base;
    sized.setPixelSize(pixel_size);
    return sized;
}

QString card_font::colour_style(const QColor& colour)
{
    // A translucent colour keeps its alpha; an opaque one is written the short way.
    const QColor::NameFormat format = colour.alpha() < 255 ? QColor::HexArgb : QColor::HexRgb;
    return QStringLiteral("color: %1; background: transparent;").arg(colour.name(format));
}
