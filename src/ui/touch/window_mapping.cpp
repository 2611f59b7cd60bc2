/*
 * Follows a control outward through nested graphics views until it reaches a top-level widget that
 * no view shows. `holder_of` makes one step, from an embedded top-level widget to the viewport
 * that draws it; the other functions repeat it to build a transform, check visibility or test
 * containment.
 */
#include "ui/touch/window_mapping.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QWidget>

QWidget* window_mapping::holder_of(const QWidget* content)
{
    const QGraphicsProxyWidget* proxy = content->graphicsProxyWidget();
    if (proxy == nullptr || proxy->scene() == nullptr || proxy->scene()->views().isEmpty()) return nullptr;
    // When several views show the scene, the first one counts as the holder.
    return proxy->scene()->views().constFirst()->viewport();
}

QTransform window_mapping::to_window(const QWidget* control, QWindow** window)
{
    QTransform transform;
    for (const QWidget* inner = control;;) {
        const QWidget* top = inner->window();
        const QPointF offset = inner->mapTo(top, QPointF());
        transform *= QTransform::fromTranslate(offset.x(), offset.y());
        QWidget* viewport = holder_of(top);
        if (viewport == nullptr) {
            if (window != nullptr) *window = top->windowHandle();
            return transform;
        }
        const auto* view = static_cast<const QGraphicsView*>(viewport->parentWidget());
        // Factors apply from left to right: an offset of (10, 20) followed by a scale of 2 puts
        // the control's origin at (20, 40).
        transform *= top->graphicsProxyWidget()->sceneTransform() * view->viewportTransform();
        inner = viewport;
    }
}

bool window_mapping::on_screen(const QWidget* control)
{
    for (const QWidget* inner = control; inner != nullptr; inner = holder_of(inner->window())) {
        if (!inner->isVisible()) return false;
        if (const QGraphicsProxyWidget* proxy = inner->window()->graphicsProxyWidget(); proxy != nullptr) {
            if (!proxy->isVisible()) return false;
        }
    }
    return true;
}

bool window_mapping::is_inside(const QObject* object, const QObject* root)
{
    while (object != nullptr) {
        if (object == root) return true;
        const QObject* up = object->parent();
        // An embedded top-level widget has no parent object, so the walk continues at its holder's
        // viewport.
        if (up == nullptr && object->isWidgetType()) up = holder_of(static_cast<const QWidget*>(object));
        object = up;
    }
    return false;
}
