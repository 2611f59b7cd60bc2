/*
 * Builds the gradient afresh on each paint from the current width, using one ink colour and
 * varying only its alpha.
 */
#include "ui/kit/fading_backdrop.h"

#include "ui/kit/game_resize_hook.h"

#include <QLinearGradient>
#include <QPainter>

QColor fading_backdrop::ink()
{
    return QColor::fromRgbF(0.07f, 0.07f, 0.065f);
}

fading_backdrop::fading_backdrop(bool two_sided, QWidget* parent) : QWidget(parent), _two_sided(two_sided)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    GameResizeHook::fill(this, 0);
    // Puts the shade beneath the siblings that already exist, so it does not cover them.
    lower();
}

void fading_backdrop::paintEvent(QPaintEvent*)
{
    const auto at = [](double opacity) {
        QColor shade = ink();
        shade.setAlphaF(float(opacity));
        return shade;
    };
    QLinearGradient gradient(0, 0, width(), 0);
    if (_two_sided) {
        gradient.setColorAt(0.0, at(0.0));
        // Stops are fractions of the width: at 200 pixels the even 0.38 stretch runs from 36 to
        // 164.
        gradient.setColorAt(0.18, at(0.38));
        gradient.setColorAt(0.82, at(0.38));
        gradient.setColorAt(1.0, at(0.0));
    } else {
        gradient.setColorAt(0.0, at(0.34));
        gradient.setColorAt(0.55, at(0.16));
        gradient.setColorAt(1.0, at(0.0));
    }
    QPainter(this).fillRect(rect(), gradient);
}
