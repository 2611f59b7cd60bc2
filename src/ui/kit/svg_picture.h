#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// Pictures drawn from SVG text. They are read through Qt's SVG image plugin, which loads the
// SVG library the first time a picture is drawn: the program does not load it at start.
class svg_picture {
public:
    // The document drawn at `size` on a clear picture; a null picture when it is no SVG.
    static QImage render(const QByteArray& document, QSize size);

    svg_picture() = delete;
};
