#pragma once

class QEventPoint;
class QMouseEvent;
class QObject;
class QWindow;

// Something that reads input in the application's first pass, before any control is hit-tested
// (`raw_input_router`). It registers itself as the router's newest reader while it lives; the
// newest reader is asked first. `owner` is the object it belongs to, by which a screen switches
// off every reader inside it.
class raw_input_reader {
public:
    explicit raw_input_reader(QObject* owner);
    virtual ~raw_input_reader();
    raw_input_reader(const raw_input_reader&) = delete;
    raw_input_reader& operator=(const raw_input_reader&) = delete;

    QObject* input_owner() const { return _owner; }

    // A touch point of `window` that was pressed, moved or released, at its window position;
    // true takes it. A finger whose press a reader took stays the readers' until it is lifted:
    // neither the touch layer nor the pointer events the platform makes from it act on it.
    virtual bool read_touch(QWindow* window, const QEventPoint& point);
    // A pointer event of `window` (real, or emulated from a touch no reader took); true
    // swallows it.
    virtual bool read_pointer(QWindow* window, QMouseEvent* event);
    // Every finger went away without a release (the platform cancelled the touches, or this
    // reader stopped reading): holds end without acting.
    virtual void drop_touches();

private:
    QObject* _owner;
};
