/*
 * Keeps a full-size cover over its parent with the FPS read-out as its child. The parent's resize
 * events, seen through an event filter, and a change of parent both lead to the same geometry
 * update.
 */
#include "main_game/hud/fps_label_part.h"

#include "hud/combat/combat_fps.h"

#include <QEvent>

fps_label_part::fps_label_part(QWidget* parent) : fps_label_shell(parent), _label(new combat_fps(this))
{
    show();
    // A child gets no event when its parent is resized, so it has to watch the parent.
    if (parent) parent->installEventFilter(this);
    _cover_parent();
}

void fps_label_part::set_landscape(bool landscape)
{
    _label->set_landscape(landscape);
}

bool fps_label_part::event(QEvent* event)
{
    // The event arrives after the switch, so parentWidget() is already the new parent. It needs
    // its own filter and a first fit, as its next resize may be far off.
    if (event->type() == QEvent::ParentChange && parentWidget()) {
        parentWidget()->installEventFilter(this);
        _cover_parent();
    }
    return fps_label_shell::event(event);
}

bool fps_label_part::eventFilter(QObject* watched, QEvent* event)
{
    // A former parent can still carry the filter; comparing with the present parent ignores its
    // resizes.
    if (watched == parent() && event->type() == QEvent::Resize) {
        _cover_parent();
    }
    return fps_label_shell::eventFilter(watched, event);
}

void fps_label_part::_cover_parent()
{
    if (parentWidget()) setGeometry(parentWidget()->rect());
}
