#pragma once

#include <QPointF>
#include <QSet>

// The movement keys held on the desktop (WASD and the arrow keys): the play screen reads
// them each frame for steering and at a dodge. A key counts from its first press to its
// release; auto-repeats change nothing.
class key_steering {
public:
    static bool steering_key(int key);

    void press(int key);
    void release(int key);
    // Releases arrive at nobody once the window lost the focus.
    void clear() { _held.clear(); }

    // x = right - left, y = down - up (y down), limited to length 1; zero when none.
    QPointF direction() const;

private:
    QSet<int> _held;
};
