#include "ui/kit/screen_links.h"

#include <QEvent>
#include <QWidget>

screen_links::screen_links(QWidget* widget, Make make, std::function<void()> back)
    : QObject(widget), _make(std::move(make)), _back(std::move(back))
{
    widget->installEventFilter(this);
    _hold();
}

// Spontaneous show and hide events are the window system's (a minimised window): the widget
// stays on the screen meanwhile.
bool screen_links::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && !event->spontaneous() && !held()) {
        _hold();
        if (_back) {
            _back();
        }
    } else if (event->type() == QEvent::Hide && !event->spontaneous()) {
        _drop();
    }
    return QObject::eventFilter(watched, event);
}

void screen_links::_hold()
{
    _links = _make();
    _held = true;
}

void screen_links::_drop()
{
    for (const QMetaObject::Connection& link : std::as_const(_links)) {
        QObject::disconnect(link);
    }
    _links.clear();
    _held = false;
}
