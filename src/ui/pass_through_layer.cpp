#include "ui/pass_through_layer.h"

#include <QChildEvent>
#include <QEvent>
#include <QPointer>
#include <QTimer>

pass_through_layer::pass_through_layer(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    refit();
}

QRegion pass_through_layer::input_region() const
{
    QRegion region;
    for (QObject* object : children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isHidden() || child->isWindow()) {
            continue;
        }
        // An inner layer's own transparency may not be refitted yet: ask its children.
        if (auto* layer = qobject_cast<pass_through_layer*>(child)) {
            region += layer->input_region().translated(layer->pos()) & child->geometry();
        } else if (!child->testAttribute(Qt::WA_TransparentForMouseEvents)) {
            // A masked child takes input only inside its mask.
            const QRegion mask = child->mask();
            region += mask.isEmpty() ? QRegion(child->geometry()) : mask.translated(child->pos()) & child->geometry();
        }
    }
    return region & rect();
}

// An empty mask would mean "no mask" to Qt: a layer without interactive children instead
// lets every press through.
void pass_through_layer::refit()
{
    _refit_pending = false;
    const QRegion region = input_region();
    setAttribute(Qt::WA_TransparentForMouseEvents, region.isEmpty());
    if (region.isEmpty()) {
        clearMask();
    } else {
        setMask(region);
    }
    if (auto* outer = qobject_cast<pass_through_layer*>(parentWidget())) {
        outer->_schedule_refit();
    }
}

bool pass_through_layer::event(QEvent* event)
{
    switch (event->type()) {
        case QEvent::ChildAdded:
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) {
                child->installEventFilter(this);
            }
            _schedule_refit();
            break;
        case QEvent::ChildRemoved:
        case QEvent::Resize:
            _schedule_refit();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

bool pass_through_layer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched->parent() == this) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                _schedule_refit();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Children move and show in bursts (a layout pass): one refit after the burst.
void pass_through_layer::_schedule_refit()
{
    if (_refit_pending) {
        return;
    }
    _refit_pending = true;
    QTimer::singleShot(0, this, [this] {
        if (_refit_pending) {
            refit();
        }
    });
}
