#pragma once

#include <QEventPoint>
#include <QList>
#include <QMap>
#include <QPoint>

class QPointingDevice;
class QWidget;

// Fingers on a window: every change goes out as one touch event that also lists the fingers
// still down, as a touch screen reports them.
class touch_driver {
public:
    struct change {
        int id;
        QEventPoint::State state;
        QPoint at;
    };

    explicit touch_driver(QWidget* window) : _window(window) {}

    static QPointingDevice* touch_screen();

    void press(int id, QPoint at) { send({{id, QEventPoint::Pressed, at}}); }
    void move(int id, QPoint at) { send({{id, QEventPoint::Updated, at}}); }
    void release(int id) { send({{id, QEventPoint::Released, _held.value(id)}}); }
    void release(int id, QPoint at) { send({{id, QEventPoint::Released, at}}); }
    void send(const QList<change>& changes);

private:
    QWidget* _window;
    QMap<int, QPoint> _held;
};
