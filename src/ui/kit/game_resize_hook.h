#pragma once

#include <QObject>
#include <QSize>
#include <functional>

class QWidget;

// Keeps something in step with a widget's size: runs a placement now and after every resize
// of the watched widget, for as long as its owner lives. Used for children that must follow
// their parent's box without taking over the parent's layout.
class GameResizeHook : public QObject {
public:
    using Place = std::function<void(QSize)>;

    static void attach(QWidget* watched, QObject* owner, Place place);
    // The child fills its parent inset by `inset` on every side.
    static void fill(QWidget* child, int inset);
    // The child is a `size` box at its parent's bottom-right corner, reaching `overhang`
    // pixels beyond it on both sides.
    static void bottom_right(QWidget* child, QSize size, int overhang);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GameResizeHook(QWidget* watched, QObject* owner, Place place);

    QWidget* _watched;
    Place _place;
};
