#include "main_game/key_steering.h"

#include <QKeyEvent>
#include <cmath>

namespace {

bool steering_key(int key)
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

}  // namespace

key_steering::key_steering(QObject* watched, std::function<void(QPointF)> steer)
    : QObject(watched), _steer(std::move(steer))
{
    watched->installEventFilter(this);
}

QPointF key_steering::direction() const
{
    const auto held = [this](int a, int b) { return _held.contains(a) || _held.contains(b) ? 1.0 : 0.0; };
    const QPointF direction(held(Qt::Key_D, Qt::Key_Right) - held(Qt::Key_A, Qt::Key_Left),
                            held(Qt::Key_S, Qt::Key_Down) - held(Qt::Key_W, Qt::Key_Up));
    const double length = std::hypot(direction.x(), direction.y());
    return length > 0 ? direction / length : QPointF();
}

bool key_steering::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if (press || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (steering_key(key->key()) && !key->isAutoRepeat()) {
            if (press) {
                _held.insert(key->key());
            } else {
                _held.remove(key->key());
            }
            _steer(direction());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
