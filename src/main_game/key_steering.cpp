/*
 * Tracks which steering keys are down in a set and turns that set, on request, into a direction of
 * length 1 or zero.
 */
#include "main_game/key_steering.h"

#include <Qt>
#include <cmath>

bool key_steering::steering_key(int key)
{
    switch (key) {
        case Qt::Key_W:
        case Qt::Key_A:
        case Qt::Key_S:
        case Qt::Key_D:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
            return true;
        default:
            return false;
    }
}

void key_steering::press(int key)
{
    if (steering_key(key)) {
        _held.insert(key);
    }
}

void key_steering::release(int key)
{
    _held.remove(key);
}

QPointF key_steering::direction() const
{
    // W and Up together still count as 1, and opposite keys cancel.
    const auto held = [this](int a, int b) { return _held.contains(a) || _held.contains(b) ? 1.0 : 0.0; };
    const QPointF direction(held(Qt::Key_D, Qt::Key_Right) - held(Qt::Key_A, Qt::Key_Left),
                            held(Qt::Key_S, Qt::Key_Down) - held(Qt::Key_W, Qt::Key_Up));
    // W with D gives (1, -1), length about 1.414, so the result is about (0.707, -0.707).
    const double length = std::hypot(direction.x(), direction.y());
    return length > 0 ? direction / length : QPointF();
}
