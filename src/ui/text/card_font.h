#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

// The brush-script face of item and skill cards, and the plain colour rule of their labels.
class card_font {
public:
    card_font() = delete;

    // Kai faces first, then the Noto serif the project installs, then any serif.
    static const QStringList& families();
    static QFont of(int pixel_size);
    static QString colour_style(const QColor& colour);
};
