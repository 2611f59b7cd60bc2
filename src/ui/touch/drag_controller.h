#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>
#include <memory>

class QEvent;
class QMouseEvent;
class QWidget;
class drag_payload;
class drag_source;

// Drag and drop inside the application, for the mouse and for touch alike (touch arrives as
// the pointer events the platform makes from it). A press on a `drag_source` that moves past
// the platform's drag distance starts a drag: the source gives the payload and a preview,
// which follows the pointer; the release hands the payload to the nearest `drop_target`
// under the point that takes it. Touches held by the touch layer (a finger that may still
// become a scroll) start no drag until the layer lets go of them.
class drag_controller : public QObject {
    Q_OBJECT
public:
    // `touch_held`: true while the touch layer still decides about the finger that pressed.
    explicit drag_controller(std::function<bool()> touch_held = {}, QObject* parent = nullptr);
    ~drag_controller() override;

    // The controller of the running application (the touch layer's), or nullptr.
    static drag_controller* current();

    bool active() const { return _payload != nullptr; }
    const std::shared_ptr<drag_payload>& payload() const { return _payload; }
    QWidget* preview() const { return _preview; }
    // Ends the drag without a drop.
    void cancel();

Q_SIGNALS:
    void drag_started(const std::shared_ptr<drag_payload>& payload);
    // After the drop (or the cancel); `dropped` tells whether a target took the payload.
    void drag_ended(const std::shared_ptr<drag_payload>& payload, bool dropped);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _press(QWidget* receiver, const QMouseEvent* event);
    void _move(const QMouseEvent* event);
    void _release(const QPointF& global_point);
    void _start(const QPointF& global_point);
    void _place_preview(const QPointF& global_point);
    bool _drop_at(const QPointF& global_point);
    void _end(bool dropped);

    std::function<bool()> _touch_held;
    QPointer<QWidget> _pressed;
    QPointer<QWidget> _source;
    QPointF _press_point;
    std::shared_ptr<drag_payload> _payload;
    QPointer<QWidget> _window;
    QPointer<QWidget> _preview;
};
