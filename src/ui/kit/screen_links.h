#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <functional>

class QWidget;

// The subscriptions of a widget that follows a model only while it is on the screen: they are
// made at once (the widget is being shown), dropped when the widget is hidden (a dialog takes
// its content off the screen by hiding it, before it frees it) and made again, with a catch-up
// call, when it shows once more. Owned by the widget.
class screen_links : public QObject {
public:
    using Make = std::function<QList<QMetaObject::Connection>()>;

    // back: run after the links are made again on a later show (not on the first).
    screen_links(QWidget* widget, Make make, std::function<void()> back = {});

    bool held() const { return _held; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _hold();
    void _drop();

    Make _make;
    std::function<void()> _back;
    QList<QMetaObject::Connection> _links;
    bool _held = false;
};
