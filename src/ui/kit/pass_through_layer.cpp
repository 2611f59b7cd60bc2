/*
 * Keeps a layer's mask equal to the union of its shown children and forwards mouse events that
 * land on the layer itself. Child events, resizes and the filter on the children lead to
 * _schedule_refit, whose zero timer calls refit; that rebuilds the mask and asks an enclosing
 * layer to do the same. A press finds its receiver through control_at and stores it in _passed_to,
 * which the following moves and release reuse.
 */
#include "ui/kit/pass_through_layer.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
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
    return _children_region(true);
}

QRegion pass_through_layer::drawn_region() const
{
    return _children_region(false);
}

QRegion pass_through_layer::_children_region(bool interactive_only) const
{
    QRegion region;
    for (QObject* object : children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // isHidden asks about the child's own state, so a child still counts while the layer
        // around it is not shown. Windows have screen coordinates and stay out.
        if (!child || child->isHidden() || child->isWindow()) {
            continue;
        }
        // An inner layer's own mask may not be refitted yet: ask its children.
        if (auto* layer = qobject_cast<pass_through_layer*>(child)) {
            // Moves the inner region into this layer's coordinates: an inner layer at (20, 0) with
            // a child at (5, 5) adds an area starting at (25, 5).
            region += layer->_children_region(interactive_only).translated(layer->pos()) & child->geometry();
        } else if (!interactive_only || !child->testAttribute(Qt::WA_TransparentForMouseEvents)) {
            // A masked child takes input and draws only inside its mask.
            const QRegion mask = child->mask();
            region += mask.isEmpty() ? QRegion(child->geometry()) : mask.translated(child->pos()) & child->geometry();
        }
    }
    return region & rect();
}

// An empty mask would mean "no mask" to Qt: a layer with nothing shown instead lets every
// press through.
void pass_through_layer::refit()
{
    // Cleared first, so a timer still queued after a direct call finds nothing to do.
    _refit_pending = false;
    const QRegion region = drawn_region();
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
                // The filter is how the layer hears that a child moved, resized, showed or hid.
                child->installEventFilter(this);
            }
            _schedule_refit();
            break;
        case QEvent::ChildRemoved:
        case QEvent::Resize:
            _schedule_refit();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return _pass_on(static_cast<QMouseEvent*>(event));
        default:
            break;
    }
    return QWidget::event(event);
}

bool pass_through_layer::_pass_on(QMouseEvent* event)
{
    const QPoint at = mapTo(window(), event->position().toPoint());
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        // This layer is under the press (it reached it), so the look starts beneath it.
        const bool transparent = testAttribute(Qt::WA_TransparentForMouseEvents);
        // childAt skips widgets with this attribute, so the layer cannot find itself. The former
        // value goes back afterwards, because refit decides it.
        setAttribute(Qt::WA_TransparentForMouseEvents, true);
        QWidget* beneath = control_at(window(), at);
        setAttribute(Qt::WA_TransparentForMouseEvents, transparent);
        _passed_to = beneath != nullptr ? beneath : window();
    }
    QWidget* target = _passed_to;
    // With two buttons down, the first release still reports the other one in buttons(), so the
    // receiver is kept until the last release. The local target still gets this event.
    if (type == QEvent::MouseButtonRelease && event->buttons() == Qt::NoButton) {
        _passed_to = nullptr;
    }
    // Null when no press came before, or when the receiver was destroyed during the press, which
    // the QPointer notices.
    if (target == nullptr) {
        event->ignore();
        return false;
    }
    QMouseEvent passed(type, target->mapFrom(window(), at), event->scenePosition(), event->globalPosition(),
                       event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
    QCoreApplication::sendEvent(target, &passed);
    // Taken either way: the release must come back here to follow the press.
    event->accept();
    return true;
}

QWidget* pass_through_layer::control_at(QWidget* root, QPoint point)
{
    QList<QPair<QWidget*, bool>> opened;
    QWidget* found = root->childAt(point);
    // Each turn hides one more layer from childAt, so the loop ends at a control that is no such
    // layer, or at null. The saved values are then restored.
    while (qobject_cast<pass_through_layer*>(found) != nullptr) {
        opened.append({found, found->testAttribute(Qt::WA_TransparentForMouseEvents)});
        found->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        found = root->childAt(point);
    }
    for (const auto& [layer, transparent] : opened) {
        layer->setAttribute(Qt::WA_TransparentForMouseEvents, transparent);
    }
    return found;
}

bool pass_through_layer::eventFilter(QObject* watched, QEvent* event)
{
    // A child moved to another parent may still carry the filter; its events no longer concern
    // this mask.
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
