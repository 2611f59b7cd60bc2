#pragma once

#include <QObject>
#include <functional>

class QWidget;

// What a handler does to the widgets under the event it handles. The event is still being
// delivered when the handler returns: the button finishes its release, the scaled holder's
// proxy looks at the control it delivered to. So a handler never frees or rebuilds what holds
// the pressed control itself. It answers the press in place (a lit tab, a disabled button),
// asks for the rebuild here (`request`: it runs once control is back in the event loop, and
// several asks make one rebuild), and what must leave at once it lets go of (`release`).
class deferred_rebuild : public QObject {
    Q_OBJECT
public:
    deferred_rebuild(QObject* owner, std::function<void()> rebuild);

    void request();
    bool pending() const { return _pending; }

    // Takes the widget out of sight, out of its parent's layout and out of its parent at once,
    // and frees it once the event being delivered has returned.
    static void release(QWidget* widget);

private:
    void _run();

    std::function<void()> _rebuild;
    bool _pending = false;
};
