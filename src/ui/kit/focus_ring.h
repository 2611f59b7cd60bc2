#pragma once

#include <QList>

class QWidget;

// A screen's own Tab order as a ring: the focus moves to the next (or previous) control of the
// ring that is visible within the owner, enabled and takes Tab focus, wrapping at the ends.
class focus_ring {
public:
    // false when no control of the ring can take the focus (the caller falls back to Qt's order).
    static bool move(const QWidget* owner, const QList<QWidget*>& ring, bool next);

    focus_ring() = delete;
};
