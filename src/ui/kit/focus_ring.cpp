/*
 * Narrows the ring to the controls that can take Tab focus now, then steps from the focused one
 * with wraparound.
 */
#include "ui/kit/focus_ring.h"

#include "ui/screens/scaled_widget_host.h"

#include <QWidget>

bool focus_ring::move(const QWidget* owner, const QList<QWidget*>& ring, bool next)
{
    QList<QWidget*> usable;
    for (QWidget* control : ring) {
        if (control->isVisibleTo(owner) && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus)) {
            usable << control;
        }
    }
    if (usable.isEmpty()) {
        return false;
    }
    // Inside the window's scaled holder the application's focus widget is the holder.
    const qsizetype at = usable.indexOf(scaled_widget_host::focused_control(owner));
    const qsizetype count = usable.size();
    // Of three controls, going back from index 0 gives (0 + 2) % 3 = 2; with the focus elsewhere,
    // entry is at the first or last.
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    usable[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
