#include "ui/kit/underlay_slot.h"

#include "ui/kit/underlay_host.h"

#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTimer>

underlay_slot::underlay_slot(QWidget* view, QWidget* parent) : QWidget(parent), _view(view)
{
    setAttribute(Qt::WA_NoSystemBackground);
    _view->setParent(this);
    _schedule_place();
}

underlay_slot::~underlay_slot()
{
    delete _view.data();
    _tell_holder(nullptr);
}

QGraphicsView* underlay_slot::_holder() const
{
    const QGraphicsProxyWidget* proxy = window()->graphicsProxyWidget();
    if (proxy == nullptr || proxy->scene() == nullptr || proxy->scene()->views().isEmpty()) return nullptr;
    QGraphicsView* holder = proxy->scene()->views().constFirst();
    return holder->parentWidget() != nullptr ? holder : nullptr;
}

void underlay_slot::place()
{
    _place_pending = false;
    if (_view == nullptr) return;
    QGraphicsView* holder = _holder();
    _watch_ancestors(holder);
    if (holder == nullptr) {
        if (_view->parentWidget() != this) _view->setParent(this);
        _view->setGeometry(rect());
        _view->setVisible(isVisible());
        _tell_holder(nullptr);
        return;
    }
    QWidget* host = holder->parentWidget();
    if (_view->parentWidget() != host) {
        _view->setParent(host);
        _view->stackUnder(holder);
    }
    // Through the proxy and the holder's scale to the host; rounded outward, since what the
    // holder draws around the slot covers a pixel too many but a gap would show.
    const QGraphicsProxyWidget* proxy = window()->graphicsProxyWidget();
    const QRectF in_scene = proxy->mapRectToScene(QRectF(mapTo(window(), QPoint()), QSizeF(size())));
    const QRectF in_host =
        holder->viewportTransform().mapRect(in_scene).translated(holder->viewport()->mapTo(host, QPoint()));
    _view->setGeometry(in_host.toAlignedRect() & host->rect());
    _view->setVisible(isVisible() && holder->isVisible() && proxy->isVisible());
    _tell_holder(_view->isVisible() ? holder : nullptr);
}

void underlay_slot::_tell_holder(QGraphicsView* holder)
{
    if (holder == _shown_under) return;
    if (auto* former = dynamic_cast<underlay_host*>(_shown_under.data())) former->underlay_shown(this, false);
    _shown_under = holder;
    if (auto* host = dynamic_cast<underlay_host*>(holder)) host->underlay_shown(this, true);
}

// The slot's place in the window changes when it, any control it sits in or the holder moves
// or resizes, or when the holder scales; all of these reach the slot as one of these events.
void underlay_slot::_watch_ancestors(QGraphicsView* holder)
{
    for (const QPointer<QObject>& watched : std::as_const(_watched)) {
        if (watched != nullptr) watched->removeEventFilter(this);
    }
    _watched.clear();
    const auto watch = [this](QObject* object) {
        object->installEventFilter(this);
        _watched.append(object);
    };
    for (QWidget* ancestor = parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
        watch(ancestor);
    }
    if (holder != nullptr) {
        watch(holder);
        watch(holder->viewport());
    }
}

bool underlay_slot::event(QEvent* event)
{
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::ParentChange:
            _schedule_place();
            break;
        case QEvent::Hide:
            // Hidden at once: a page over the battle view must not show the world a frame long.
            if (_view != nullptr && _view->parentWidget() != this) _view->hide();
            _schedule_place();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

bool underlay_slot::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ParentChange:
        case QEvent::Show:
        case QEvent::Hide:
            _schedule_place();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

// Layout passes move the slot's ancestors in bursts: one placement after the burst.
void underlay_slot::_schedule_place()
{
    if (_place_pending) return;
    _place_pending = true;
    QTimer::singleShot(0, this, [this] {
        if (_place_pending) place();
    });
}
