/*
 * Shows one content widget through a scene and a view transform, and lets callers look through
 * such views in either direction. Setting content builds the proxy that the sizing, mapping and
 * picture calls work on; without one they fall back to null, empty or scene values. Recorded
 * underlays decide whether the proxy is cached, and a filter on the enclosing window pulls content
 * repaints forward. The static helpers climb or descend through nested views, one proxy at a time.
 */
#include "ui/screens/scaled_widget_host.h"

#include "ui/kit/pass_through_layer.h"
#include "ui/screens/rendered_widget_proxy.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QScrollBar>
#include <utility>

scaled_widget_host::scaled_widget_host(QWidget* parent) : QGraphicsView(parent)
{
    setScene(new QGraphicsScene(this));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without anchors, a new transform or size does not make the view shift its scroll position to
    // hold some point in place.
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setBackgroundBrush(Qt::NoBrush);
    setStyleSheet(QStringLiteral("QGraphicsView { background: transparent; }"));
}

scaled_widget_host::~scaled_widget_host()
{
    _drop_content();
}

// Removing the item hands its ownership back from the scene, so it must be deleted here. The
// member is cleared before the delete runs: an underlay_shown call made while the content dies
// then finds no proxy to touch.
void scaled_widget_host::_drop_content()
{
    if (_proxy == nullptr) return;
    scene()->removeItem(_proxy);
    delete std::exchange(_proxy, nullptr);  // frees the content with it
}

void scaled_widget_host::set_content(QWidget* content)
{
    _drop_content();
    _proxy = new rendered_widget_proxy(content);
    scene()->addItem(_proxy);
    _proxy->setPos(0, 0);
    // A new proxy starts uncached, though slots may already be recorded as shown.
    _cache_while_underlaid();
}

void scaled_widget_host::underlay_shown(const QWidget* slot, bool shown)
{
    // Removing first keeps a slot in the list once however often it reports being shown, so a
    // single hide is enough to forget it.
    _underlays.removeAll(slot);
    if (shown) _underlays.append(slot);
    _cache_while_underlaid();
}

bool scaled_widget_host::keeps_picture() const
{
    return _proxy != nullptr && _proxy->cacheMode() != QGraphicsItem::NoCache;
}

void scaled_widget_host::_cache_while_underlaid()
{
    const auto mode = _underlays.isEmpty() ? QGraphicsItem::NoCache : QGraphicsItem::DeviceCoordinateCache;
    if (_proxy != nullptr && _proxy->cacheMode() != mode) _proxy->setCacheMode(mode);
}

void scaled_widget_host::take_content_updates()
{
    if (_proxy == nullptr) return;
    // The order follows the chain: delivering the root's update request can post a call to the
    // scene, and delivering that can post one to the view. In another order, a call posted late
    // would stay queued for a later turn.
    QCoreApplication::sendPostedEvents(_proxy->widget(), QEvent::UpdateRequest);
    QCoreApplication::sendPostedEvents(scene(), QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

bool scaled_widget_host::event(QEvent* event)
{
    // Showing or reparenting the holder can place it in a different window, so the filter is moved
    // then.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) _watch_window();
    return QGraphicsView::event(event);
}

bool scaled_widget_host::eventFilter(QObject* watched, QEvent* event)
{
    // A filter runs before the window handles its own update request, so the content's dirty areas
    // join that same repaint.
    if (watched == _watched_window && event->type() == QEvent::UpdateRequest) take_content_updates();
    return QGraphicsView::eventFilter(watched, event);
}

void scaled_widget_host::_watch_window()
{
    QWidget* top = window();
    if (top == _watched_window) return;
    if (_watched_window != nullptr) _watched_window->removeEventFilter(this);
    // A holder that is itself the top window has no enclosing window to watch.
    _watched_window = top != this ? top : nullptr;
    if (_watched_window != nullptr) _watched_window->installEventFilter(this);
}

QWidget* scaled_widget_host::content() const
{
    return _proxy != nullptr ? _proxy->content() : nullptr;
}

void scaled_widget_host::set_scale_and_canvas(qreal scale, const QSizeF& canvas)
{
    _scale = scale;
    setTransform(QTransform::fromScale(scale, scale));
    if (_proxy != nullptr) _proxy->resize(canvas);
    // The scene rect sets the scroll ranges, so the bars are zeroed after it. Hidden bars can
    // still hold an offset, and the mapping methods below leave scrolling out of account.
    setSceneRect(QRectF(QPointF(0, 0), canvas));
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void scaled_widget_host::prepare_picture(QSize pixels)
{
    if (_proxy != nullptr) _proxy->prepare_picture(pixels);
}

bool scaled_widget_host::picture_waiting() const
{
    return _proxy != nullptr && _proxy->picture_waiting();
}

QSizeF scaled_widget_host::canvas() const
{
    return _proxy != nullptr ? _proxy->size() : QSizeF();
}

QPointF scaled_widget_host::map_to_content(const QPointF& holder_point) const
{
    // At a scale of 1.5, holder x 300 becomes scene x 200; map_from_content takes 200 back to 300.
    const QPointF scene_point = transform().inverted().map(holder_point);
    return _proxy != nullptr ? _proxy->mapFromScene(scene_point) : scene_point;
}

QPointF scaled_widget_host::map_from_content(const QPointF& content_point) const
{
    const QPointF scene_point = _proxy != nullptr ? _proxy->mapToScene(content_point) : content_point;
    return transform().map(scene_point);
}

// Descends one holder per call. A hit on anything but a graphics view's viewport is the answer.
// Otherwise the point is mapped through the scene into the embedded widget, which becomes the root
// of the next search, so each nested scale is undone in turn. Where the view shows no embedded
// widget, its viewport is returned.
QWidget* scaled_widget_host::widget_at(QWidget* root, const QPoint& point)
{
    QWidget* found = pass_through_layer::control_at(root, point);
    if (found == nullptr) return root;
    auto* view = qobject_cast<QGraphicsView*>(found->parentWidget());
    if (view == nullptr || view->viewport() != found) return found;
    const QPoint in_viewport = found->mapFrom(root, point);
    auto* proxy = qgraphicsitem_cast<QGraphicsProxyWidget*>(view->itemAt(in_viewport));
    if (proxy == nullptr || proxy->widget() == nullptr) return found;
    const QPointF in_content = proxy->mapFromScene(view->mapToScene(in_viewport));
    return widget_at(proxy->widget(), in_content.toPoint());
}

// Multiplies the scales while climbing from each embedded window to the first view of its scene: a
// holder at 0.5 inside one at 1.5 gives 0.75. Only the horizontal factor is read, which relies on
// uniform scaling. A control outside any holder gives 1.
qreal scaled_widget_host::screen_scale(const QWidget* control)
{
    qreal scale = 1.0;
    for (const QWidget* inner = control; inner != nullptr;) {
        const QGraphicsProxyWidget* proxy = inner->window()->graphicsProxyWidget();
        if (proxy == nullptr || proxy->scene() == nullptr || proxy->scene()->views().isEmpty()) break;
        const QGraphicsView* view = proxy->scene()->views().constFirst();
        scale *= view->transform().m11() * proxy->scale();
        inner = view;
    }
    return scale;
}

QWidget* scaled_widget_host::focused_control(const QWidget* control)
{
    QWidget* focused = control != nullptr ? control->window()->focusWidget() : nullptr;
    // A window remembers its focus widget even while it is inactive, so having the focus now is
    // checked separately.
    return focused != nullptr && focused->hasFocus() ? focused : nullptr;
}

QWindow* scaled_widget_host::window_handle_of(const QWidget* control)
{
    const QWidget* window = control->window();
    // An embedded window has a graphics proxy and an ordinary one has none, which ends the climb.
    // The control must not be null.
    while (const QGraphicsProxyWidget* proxy = window->graphicsProxyWidget()) {
        if (proxy->scene() == nullptr || proxy->scene()->views().isEmpty()) break;
        window = proxy->scene()->views().constFirst()->window();
    }
    return window->windowHandle();
}
