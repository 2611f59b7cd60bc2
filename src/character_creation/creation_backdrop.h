#pragma once

#include <QRect>

class QPainter;

// The painted backdrop of character creation: a night of ink over far mountains, a pale moon
// and bands of mist, drawn in code so the screen needs no picture.
class creation_backdrop {
public:
    static void paint(QPainter& painter, const QRect& area);

    creation_backdrop() = delete;
};
