#pragma once

#include <QPointer>
#include <QWidget>

class QGraphicsView;

// A place in a layout for a view that redraws every display frame (the world view). Inside a
// scaled holder's content such a view would be drawn through the holder's proxy: captured
// and smoothly scaled on every update. Here it is instead made a sibling of the holder,
// stacked beneath it and laid exactly over the slot's place in the window, drawing at the
// window's own resolution; the holder's content stays transparent over it, and input still
// reaches the controls laid over the slot. Outside a holder the view fills the slot as its
// child. The slot owns the view and frees it with itself.
class underlay_slot : public QWidget {
    Q_OBJECT
public:
    underlay_slot(QWidget* view, QWidget* parent = nullptr);
    ~underlay_slot() override;

    QWidget* view() const { return _view; }
    // Places the view now (it also follows the slot at the next turn of the event loop).
    void place();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGraphicsView* _holder() const;
    // Tells the holder the view lies beneath, or the one it lay beneath that it no longer does.
    void _tell_holder(QGraphicsView* holder);
    void _watch_ancestors(QGraphicsView* holder);
    void _schedule_place();

    QPointer<QWidget> _view;
    // The holder last told the view lies shown beneath it.
    QPointer<QGraphicsView> _shown_under;
    QList<QPointer<QObject>> _watched;
    bool _place_pending = false;
};
