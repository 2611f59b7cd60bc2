/*
 * Picks the card families from the fonts installed on the device and hands out sized fonts; the
 * style text for a colour does not depend on that choice. The check for a brush face runs once,
 * and the family list and base font built from it are kept until the program ends. The first call
 * must therefore come after the application object exists and its fonts are registered.
 */
#include "ui/text/card_font.h"

#include "ui/text/hud_font.h"

#include <QFontDatabase>

namespace {

const QStringList BRUSH_FACES{QStringLiteral("KaiTi"), QStringLiteral("STKaiti"), QStringLiteral("Kaiti SC")};

bool has_brush_face()
{
    static const bool found = [] {
        const QStringList installed = QFontDatabase::families();
        for (const QString& face : BRUSH_FACES) {
            if (installed.contains(face, Qt::CaseInsensitive)) {
                return true;
            }
        }
        return false;
    }();
    return found;
}

}  // namespace

const QStringList& card_font::families()
{
    static const QStringList list = has_brush_face() ? BRUSH_FACES + QStringList{QStringLiteral("Noto Serif CJK SC"),
                                                                                  QStringLiteral("serif")}
                                                     : hud_font::families();
    return list;
}

QFont card_font::of(int pixel_size)
{
    static const QFont base = [] {
        QFont made;
        made.setFamilies(families());
        made.setStyleHint(has_brush_face() ? QFont::Serif : QFont::SansSerif);
        return made;
    }();
    // Only this copy gets the size, so the shared base stays unchanged for the next caller.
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
