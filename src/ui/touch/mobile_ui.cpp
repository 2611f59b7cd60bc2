/*
 * Dresses the application's controls for touch and passes input to the parts that handle it. An
 * application-wide event filter queues new children and polished controls, a zero-length timer
 * visits the queue, and a mark on each control keeps it from being dressed twice. Touch and
 * pointer events go to the scroller, whose answer is returned, while a wheel over a value control
 * is sent on to the scroll area around it. Feedback and scrolling can ask whether a drag is
 * active, and the drag controller whether the scroller is tracking.
 */
#include "ui/touch/mobile_ui.h"

#include "core/frame_clock.h"
#include "ui/kit/close_button_skin.h"
#include "ui/touch/touch_check_style.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QChildEvent>
#include <QComboBox>
#include <QDrag>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QWindow>

const char* const mobile_ui::DRESSED_MARK = "touch_dressed";
const char* const mobile_ui::SUBMIT_MARK = "submit_releases_focus";

namespace {

QWidget* root_of(const QWindow* window)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == window) return top;
    }
    return nullptr;
}

}  // namespace

// Members are built in the order the header declares them, so _feedback exists when _scroller is
// given it. drag_active() reads members built after both, so neither may call its lambda before
// construction ends.
mobile_ui::mobile_ui(FrameClock& clock, QObject* parent)
    : QObject(parent),
      _feedback(clock, [this] { return drag_active(); }),
      _scroller(clock, _feedback, [this] { return drag_active(); }),
      _drag_controller([this] { return _scroller.tracking(); })
{
    touch_check_style::install();
    qApp->installEventFilter(this);
    raw_input_router::instance().set_layer(this);
    // A touch cut short by the application going to the background may get no release, so the
    // scroller is reset instead of waiting for one.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden) _scroller.reset();
    });
    // Controls made before the filter was installed sent their events unseen, so they are visited
    // here.
    for (QWidget* top : QApplication::topLevelWidgets()) _visit(top);
}

mobile_ui::~mobile_ui()
{
    qApp->removeEventFilter(this);
    // Another layer may have been set since; only this object's own registration is taken back.
    if (raw_input_router::instance().current_layer() == this) raw_input_router::instance().set_layer(nullptr);
}

bool mobile_ui::is_close_caption(const QString& caption)
{
    static const QStringList CAPTIONS = {QStringLiteral("关闭"), QStringLiteral("关闭 ×"), QStringLiteral("×"),
                                         QStringLiteral("✕"), QStringLiteral("✖")};
    // The whole caption has to match: one with further words or spaces is no close caption.
    return CAPTIONS.contains(caption);
}

bool mobile_ui::drag_active() const
{
    if (_drag_controller.active()) return true;
    // Qt deletes a QDrag when it is done, which empties its QPointer, so one still set counts as a
    // running drag.
    return std::any_of(_drags.cbegin(), _drags.cend(), [](const QPointer<QDrag>& drag) { return !drag.isNull(); });
}

bool mobile_ui::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
        case QEvent::ChildAdded: {
            // Controls, and drags (made by the control they start from).
            QObject* child = static_cast<QChildEvent*>(event)->child();
            // A QDrag announces itself from the QObject constructor, before its own type can be
            // told. So whatever is added to a widget is queued, and sorted out once it is built.
            if (child->isWidgetType() || watched->isWidgetType()) _queue(child);
            return false;
        }
        case QEvent::Polish:
            // This also catches top-level controls, which have no parent to report them as an
            // added child.
            if (!watched->property(DRESSED_MARK).toBool()) _queue(watched);
            return false;
        case QEvent::Wheel:
            // A slider, list or number box the wheel passes over is not changed by it (nor does
            // it stop the page scrolling there, or set a value unseen): the wheel scrolls what
            // holds it. The control is set by pressing or dragging it.
            if (takes_values(watched)) {
                _scroll_holder(static_cast<QWidget*>(watched), static_cast<QWheelEvent*>(event));
                return true;
            }
            return false;
        default:
            return false;
    }
}

void mobile_ui::_scroll_holder(QWidget* control, QWheelEvent* wheel)
{
    // Accepting keeps Qt from offering the event to the parent widgets as well, which would scroll
    // the area a second time.
    wheel->accept();
    for (QWidget* above = control->parentWidget(); above != nullptr; above = above->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(above)) {
            // The position has to be in the viewport's coordinates: a wheel at (5, 5) on a slider
            // placed at (20, 300) is passed as (25, 305).
            QWheelEvent passed(control->mapTo(area->viewport(), wheel->position()), wheel->globalPosition(),
                               wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                               wheel->phase(), wheel->inverted(), wheel->source(), wheel->pointingDevice());
            QCoreApplication::sendEvent(area->viewport(), &passed);
            return;
        }
    }
}

bool mobile_ui::takes_values(const QObject* object)
{
    // A scroll bar is a QAbstractSlider too, but turning the wheel over it should scroll, so it is
    // left out.
    return (qobject_cast<const QAbstractSlider*>(object) && !qobject_cast<const QScrollBar*>(object)) ||
           qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractSpinBox*>(object);
}

// Touch and the pointer events made from it are seen at the window, before any control.
bool mobile_ui::layer_touch(QWindow* window, QTouchEvent* event)
{
    return _scroller.touch_event(window, root_of(window), event);
}

bool mobile_ui::layer_pointer(QWindow*, QMouseEvent* event)
{
    return _scroller.pointer_event(event);
}

void mobile_ui::_queue(QObject* object)
{
    _queued.append(object);
    // One timer serves a whole burst: fifty controls added in one go are dressed in a single pass.
    if (_dress_pending) return;
    _dress_pending = true;
    QTimer::singleShot(0, this, &mobile_ui::_dress_queued);
}

// Objects are judged at the next idle moment, when they are fully built; those gone by
// then are skipped.
void mobile_ui::_dress_queued()
{
    _dress_pending = false;
    // The queue is taken out before the loop, as dressing can add children that append to _queued.
    // With the pending flag already cleared, they book a pass of their own.
    const QList<QPointer<QObject>> queued = std::exchange(_queued, {});
    for (const QPointer<QObject>& object : queued) {
        if (object == nullptr) continue;
        if (object->isWidgetType()) {
            _visit(static_cast<QWidget*>(object.data()));
        } else if (auto* drag = qobject_cast<QDrag*>(object.data())) {
            // Finished drags are dropped here, so the list does not grow with each new one.
            _drags.removeAll(nullptr);
            _drags.append(drag);
        }
    }
}

void mobile_ui::_visit(QWidget* root)
{
    _dress(root);
    // The search covers all depths, and it runs even when the root was dressed before, so children
    // added to it later are reached.
    for (QWidget* child : root->findChildren<QWidget*>()) _dress(child);
}

void mobile_ui::_dress(QWidget* control)
{
    if (control->property(DRESSED_MARK).toBool()) return;
    // Marked before the work, so a visit raised by the dressing itself stops at the check above.
    control->setProperty(DRESSED_MARK, true);
    if (auto* button = qobject_cast<QAbstractButton*>(control)) _dress_button(button);
    // A field that already carries the mark is left as it is, so setting the mark beforehand opts
    // it out.
    if (auto* field = qobject_cast<QLineEdit*>(control); field != nullptr && !field->property(SUBMIT_MARK).toBool()) {
        field->setProperty(SUBMIT_MARK, true);
        // The delay lets the other slots of returnPressed run while the field still has focus.
        // With the field as context, the call is dropped if they delete it.
        connect(field, &QLineEdit::returnPressed, field,
                [field] { QTimer::singleShot(0, field, [field] { field->clearFocus(); }); });
    }
    _dress_scrolling(control);
}

void mobile_ui::_dress_button(QAbstractButton* button)
{
    _feedback.attach(button);
    const bool text_button = qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button);
    // The caption is judged on this one visit; a button renamed later keeps the skin it has.
    if (text_button && is_close_caption(button->text())) close_button_skin::apply(button);
    if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
        // Only ever raises the height: a minimum of 40 becomes 60, one of 80 stays.
        button->setMinimumHeight(std::max(button->minimumHeight(), CHECK_BOX_MIN_HEIGHT));
    }
}

void mobile_ui::_dress_scrolling(QWidget* control)
{
    // These return before the mark at the end, so they do not get it from here.
    if (qobject_cast<QScrollBar*>(control) || touch_scroller::is_text_field(control)) return;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) {
        // The layer scrolls by touch itself; the platform's two-finger pan would fight it.
        area->viewport()->ungrabGesture(Qt::PanGesture);
    }
    if (touch_scroller::is_rich_text_area(control)) {
        // Only the vertical bar is hidden; the horizontal policy of a rich text area stays as it
        // was.
        static_cast<QTextEdit*>(control)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else if (touch_scroller::is_scroll_area(control)) {
        auto* area = static_cast<QAbstractScrollArea*>(control);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Touch scrolling moves by pixels; item views would otherwise move by whole items.
        if (auto* view = qobject_cast<QAbstractItemView*>(area)) {
            view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
            view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        }
    }
    // Plain controls that scroll nothing reach this too, so the mark alone does not tell a scroll
    // area.
    control->setProperty(touch_scroller::BOUND_MARK, true);
}
