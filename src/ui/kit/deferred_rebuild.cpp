/*
 * Folds repeated rebuild requests into one queued call, with `_pending` as the shared flag, and
 * detaches widgets for deferred deletion.
 */
#include "ui/kit/deferred_rebuild.h"

#include <QLayout>
#include <QWidget>
#include <utility>

deferred_rebuild::deferred_rebuild(QObject* owner, std::function<void()> rebuild)
    : QObject(owner), _rebuild(std::move(rebuild))
{
}

void deferred_rebuild::request()
{
    if (_pending) {
        return;
    }
    _pending = true;
    QMetaObject::invokeMethod(this, &deferred_rebuild::_run, Qt::QueuedConnection);
}

void deferred_rebuild::_run()
{
    // The flag drops before the callback runs, so a request made during the rebuild queues another
    // pass instead of being swallowed.
    if (std::exchange(_pending, false)) {
        _rebuild();
    }
}

void deferred_rebuild::release(QWidget* widget)
{
    if (widget == nullptr) {
        return;
    }
    widget->hide();
    if (QWidget* parent = widget->parentWidget(); parent != nullptr && parent->layout() != nullptr) {
        parent->layout()->removeWidget(widget);
    }
    widget->setParent(nullptr);
    widget->deleteLater();
}
