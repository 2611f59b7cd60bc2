#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QSize>
#include <QString>

class QPainter;

// The face of a round HUD button: a filled disc in its rim with an outlined caption. It is
// drawn once per look into a picture at the resolution it is shown at and copied on every
// paint after that: stroking the rim and the caption's outline on each repaint of the HUD was a
// large share of a landscape frame, and the antialiased disc went to Qt's thread pool.
class round_button_face {
public:
    static constexpr int RIM_WIDTH = 2;
    static constexpr int CAPTION_OUTLINE = 4;

    struct Look {
        QSize size;
        qreal ratio = 1.0;  // device pixels per unit of the painter it is drawn by
        bool enabled = true;
        bool pressed = false;
        QString text;
        QFont font;
        QColor caption;
        bool operator==(const Look&) const = default;
    };

    // Draws the face at (0, 0), made anew only when the look differs from the last one.
    void paint(QPainter& painter, const Look& look);
    // How many times the face was drawn anew (a change of look), for the cost checks.
    int drawings() const { return _drawings; }

private:
    static QPixmap _draw(const Look& look);

    QPixmap _picture;
    Look _look;
    int _drawings = 0;
};
