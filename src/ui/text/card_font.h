#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

// The brush-script face of item and skill cards, and the plain colour rule of their labels.
// A device without a Kai face draws cards in the screens' own CJK face: a serif stand-in
// (Latin serif letters among the glyphs of another face) reads as a fault, not as a brush.
class card_font {
public:
    card_font() = delete;

    // Kai faces first, then the Noto serif and any serif, where the device has a Kai face;
    // else the HUD's CJK families.
    static const QStringList& families();
    static QFont of(int pixel_size);
    static QString colour_style(const QColor& colour);
};
