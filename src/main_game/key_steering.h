#pragma once

#include <QObject>
#include <QPointF>
#include <QSet>
#include <functional>

// Steering with WASD or the arrow keys on the desktop: watches the key events of one control
// and hands the direction the held keys give (y down, unit length or zero) to `steer` on
// every change. Auto-repeats change nothing.
class key_steering : public QObject {
    Q_OBJECT
public:
    key_steering(QObject* watched, std::function<void(QPointF)> steer);

    QPointF direction() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(QPointF)> _steer;
    QSet<int> _held;
};
