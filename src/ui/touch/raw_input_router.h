#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <functional>

class QEventPoint;
class QMouseEvent;
class QTouchEvent;
class QWindow;
class raw_input_reader;

// The application's first input pass: every touch and pointer event of a window goes to the
// registered readers, newest first, before any control is hit-tested, and then what they left
// to the app-wide touch layer. Touches are judged point by point, so several fingers act on
// several controls at once: a finger whose press a reader took is the readers' until it is
// lifted; the touch layer sees the event without it, and the pointer events the platform makes
// from that finger are swallowed. A reader can be switched off and on, and a screen can switch
// off every reader inside it for a while (suspend) and give them back (resume).
class raw_input_router : public QObject {
    Q_OBJECT
public:
    // What lies below every reader: the touch layer (drag scrolling and its pointer
    // suppression). True consumes the event.
    class layer {
    public:
        virtual ~layer() = default;
        virtual bool layer_touch(QWindow* window, QTouchEvent* event) = 0;
        virtual bool layer_pointer(QWindow* window, QMouseEvent* event) = 0;
    };

    static raw_input_router& instance();

    void set_layer(layer* below) { _layer = below; }
    layer* current_layer() const { return _layer; }

    // A reader switched off is skipped; switching it off drops its touches.
    void set_reading(raw_input_reader* reader, bool on);
    bool reading(const raw_input_reader* reader) const;
    // Switches off every reading reader whose owner lies inside `root` (also through scaled
    // holders), except those `spared` answers true for; the token gives them back.
    int suspend_inside(const QObject* root, const std::function<bool(const QObject* owner)>& spared = {});
    // Switches the readers of a suspension back on (those still alive); unknown tokens do nothing.
    void resume(int token);

    int reader_count() const { return int(_readers.size()); }
    // The finger's press was taken by a reader and it has not been lifted yet.
    bool taken(int finger) const { return _taken.contains(finger); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class raw_input_reader;
    struct Entry {
        raw_input_reader* reader = nullptr;
        bool reading = true;
    };

    raw_input_router();
    void _add(raw_input_reader* reader);
    void _remove(raw_input_reader* reader);
    qsizetype _index_of(const raw_input_reader* reader) const;
    QList<raw_input_reader*> _newest_first() const;
    bool _touch(QWindow* window, QTouchEvent* event);
    bool _offer(QWindow* window, const QEventPoint& point);
    void _follow_pointer_source(const QTouchEvent* event);
    void _cancel_touches();
    bool _pointer(QWindow* window, QMouseEvent* event);

    QList<Entry> _readers;  // oldest first
    QHash<int, QList<raw_input_reader*>> _suspended;
    int _next_token = 1;
    QSet<int> _taken;
    int _pointer_source = -1;  // the finger the platform makes pointer events from
    bool _pointer_from_taken = false;
    layer* _layer = nullptr;
};
