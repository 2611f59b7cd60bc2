/*
 * Runs a placement function once on construction and again for each Resize event of the watched
 * widget. The owner is the hook's QObject parent, so deleting the owner deletes the hook.
 */
#include "ui/kit/game_resize_hook.h"

#include <QEvent>
#include <QWidget>

GameResizeHook::GameResizeHook(QWidget* watched, QObject* owner, Place place)
    : QObject(owner), _watched(watched), _place(std::move(place))
{
    watched->installEventFilter(this);
    _place(watched->size());
}

void GameResizeHook::attach(QWidget* watched, QObject* owner, Place place)
{
    if (watched != nullptr && owner != nullptr && place) {
        new GameResizeHook(watched, owner, std::move(place));
    }
}

void GameResizeHook::fill(QWidget* child, int inset)
{
    if (child == nullptr) {
        return;
    }
    attach(child->parentWidget(), child, [child, inset](QSize size) {
        child->setGeometry(inset, inset, std::max(0, size.width() - 2 * inset), std::max(0, size.height() - 2 * inset));
    });
}

void GameResizeHook::bottom_right(QWidget* child, QSize box, int overhang)
{
    if (child == nullptr) {
        return;
    }
    attach(child->parentWidget(), child, [child, box, overhang](QSize size) {
        // With a parent 200 wide, a box 40 wide and an overhang of 6, x is 166 and the right edge
        // lands at 206.
        child->setGeometry(size.width() + overhang - box.width(), size.height() + overhang - box.height(), box.width(),
                           box.height());
    });
}

bool GameResizeHook::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _watched && event->type() == QEvent::Resize) {
        _place(_watched->size());
    }
    // The base returns false, so the widget still gets its own resize event.
    return QObject::eventFilter(watched, event);
}
