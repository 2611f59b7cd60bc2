#include "ui/kit/focus_ring.h"

#include <QApplication>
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
    const qsizetype at = usable.indexOf(QApplication::focusWidget());
    const qsizetype count = usable.size();
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    usable[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
