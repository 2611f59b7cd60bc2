/*
 * Sends a batch of finger changes as one touch event and remembers between calls which fingers are
 * still down.
 */
#include "support/touch_driver.h"

#include <QTest>
#include <QWidget>
#include <algorithm>

QPointingDevice* touch_driver::touch_screen()
{
    // Created once and shared, so events from different drivers come from the same device.
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

void touch_driver::send(const QList<change>& changes)
{
    auto sequence = QTest::touchEvent(_window, touch_screen());
    // A touch event accounts for every finger on the screen, so held fingers absent from this
    // batch are reported as stationary.
    for (auto it = _held.cbegin(); it != _held.cend(); ++it) {
        const bool changing =
            std::any_of(changes.cbegin(), changes.cend(), [&it](const change& c) { return c.id == it.key(); });
        if (!changing) sequence.stationary(it.key());
    }
    for (const change& c : changes) {
        if (c.state == QEventPoint::Pressed) sequence.press(c.id, c.at, _window);
        if (c.state == QEventPoint::Updated) sequence.move(c.id, c.at, _window);
        if (c.state == QEventPoint::Released) sequence.release(c.id, c.at, _window);
        // A released finger is forgotten; a pressed or moved one is kept with its latest position
        // for the next call.
        if (c.state == QEventPoint::Released) {
            _held.remove(c.id);
        } else {
            _held.insert(c.id, c.at);
        }
    }
    sequence.commit();
}
