/*
 * Watches the application's pointer events and takes a drag through its stages: a left press
 * remembers the control and its nearest drag source, a move past the platform's distance asks that
 * source for a payload, and a release offers the payload to drop targets from the point outward.
 * Holding a payload is what makes a drag active. Release and cancel finish through the same step,
 * which clears the state before it signals the end.
 */
#include "ui/touch/drag_controller.h"

#include "ui/screens/scaled_widget_host.h"
#include "ui/touch/drag_payload.h"
#include "ui/touch/drag_source.h"
#include "ui/touch/drop_target.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

namespace {

// Set by a controller made while none is registered, and cleared only by that same controller's
// destructor.
drag_controller* running = nullptr;

// Looks from the control itself up to its window, and gives two nulls when nothing there has the
// role. The widget is returned with the role because the role class is no QWidget and cannot lead
// back to it.
template <typename Role>
std::pair<QWidget*, Role*> nearest(QWidget* control)
{
    for (QWidget* up = control; up != nullptr; up = up->parentWidget()) {
        if (auto* role = dynamic_cast<Role*>(up)) return {up, role};
        if (up->isWindow()) break;
    }
    return {nullptr, nullptr};
}

}  // namespace

drag_controller::drag_controller(std::function<bool()> touch_held, QObject* parent)
    : QObject(parent), _touch_held(std::move(touch_held))
{
    qApp->installEventFilter(this);
    if (running == nullptr) running = this;
}

drag_controller::~drag_controller()
{
    qApp->removeEventFilter(this);
    // The preview is a child of the dragged-over window, not of this object. If the window has
    // already deleted it, the QPointer is null and the delete does nothing.
    delete _preview.data();
    if (running == this) running = nullptr;
}

drag_controller* drag_controller::current()
{
    return running;
}

// Pointer events are taken at the control that receives them (after the window has routed
// them), so each is seen once; none is swallowed, so the pressed control still sees its release.
bool drag_controller::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType()) return false;
    auto* control = static_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && !active()) _press(control, mouse);
            break;
        }
        case QEvent::MouseMove:
            _move(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                _release(static_cast<QMouseEvent*>(event)->globalPosition());
            }
            break;
        case QEvent::KeyPress:
            if (active() && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) cancel();
            break;
        case QEvent::TouchCancel:
            cancel();
            break;
        default:
            break;
    }
    return false;
}

void drag_controller::_press(QWidget* receiver, const QMouseEvent* event)
{
    auto [source, role] = nearest<drag_source>(receiver);
    // A press outside any drag source leaves this null, which keeps later moves from starting a
    // drag.
    _pressed = role != nullptr ? receiver : nullptr;
    _source = source;
    _press_point = event->globalPosition();
}

void drag_controller::_move(const QMouseEvent* event)
{
    if (active()) {
        _place_preview(event->globalPosition());
        return;
    }
    if (_pressed == nullptr || _source == nullptr || !(event->buttons() & Qt::LeftButton)) return;
    const bool touch = event->source() == Qt::MouseEventSynthesizedByQt;
    // The press stays remembered here, so a later move can still start the drag once the touch is
    // let go.
    if (touch && _touch_held && _touch_held()) return;
    const QPointF moved = event->globalPosition() - _press_point;
    // The distance is the sum of both axes: a move of (6, -5) counts as 11 and passes a limit of
    // 10.
    if (moved.manhattanLength() < QGuiApplication::styleHints()->startDragDistance()) return;
    _start(event->globalPosition());
}

void drag_controller::_start(const QPointF& global_point)
{
    auto* role = dynamic_cast<drag_source*>(_source.data());
    drag_source::start start = role->begin_drag(_pressed);
    // Cleared whether or not a payload came, so a source that declines is not asked again on the
    // next move of the same press.
    _pressed = nullptr;
    if (start.payload == nullptr) {
        delete start.preview;
        return;
    }
    _payload = std::move(start.payload);
    _window = _source->window();
    _preview = start.preview;
    if (_preview != nullptr) {
        // setParent() hides a widget, so show() has to come after it, once the size and place are
        // set.
        _preview->setParent(_window);
        _preview->setAttribute(Qt::WA_TransparentForMouseEvents);
        _preview->adjustSize();
        _place_preview(global_point);
        _preview->show();
        _preview->raise();
    }
    Q_EMIT drag_started(_payload);
}

void drag_controller::_place_preview(const QPointF& global_point)
{
    if (_preview == nullptr || _window == nullptr) return;
    const QPoint at = _window->mapFromGlobal(global_point.toPoint());
    // Centres the preview on the pointer: one of 80 by 40 at (200, 100) goes to (160, 80).
    _preview->move(at - QPoint(_preview->width() / 2, _preview->height() / 2));
}

void drag_controller::_release(const QPointF& global_point)
{
    _pressed = nullptr;
    if (active()) _end(_drop_at(global_point));
}

bool drag_controller::_drop_at(const QPointF& global_point)
{
    if (_window == nullptr) return false;
    QWidget* under = scaled_widget_host::widget_at(_window, _window->mapFromGlobal(global_point.toPoint()));
    for (QWidget* from = under; from != nullptr;) {
        auto [target, role] = nearest<drop_target>(from);
        if (role == nullptr) return false;
        if (role->take_drop(under, *_payload)) return true;
        // The search goes on above the target that declined; starting at the target itself would
        // find it again without end.
        from = target->parentWidget();
    }
    return false;
}

void drag_controller::cancel()
{
    _pressed = nullptr;
    if (active()) _end(false);
}

void drag_controller::_end(bool dropped)
{
    // Emptied before the signal, so active() is already false in the slots of drag_ended, while
    // this local pointer keeps the payload alive for them.
    const std::shared_ptr<drag_payload> payload = std::exchange(_payload, nullptr);
    if (_preview != nullptr) _preview->deleteLater();
    _preview = nullptr;
    _source = nullptr;
    Q_EMIT drag_ended(payload, dropped);
}
