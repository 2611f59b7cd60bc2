#pragma once

#include <QPointer>
#include <QRegion>
#include <QWidget>

class QMouseEvent;

// A layer laid over another control (the battle view) that takes input only where it has
// shown, interactive children: a press on its empty area reaches what lies beneath, a press
// on a button of the layer reaches the button. It draws nothing of its own.
//
// Its mask covers every shown child, since a mask clips drawing as well as input: a child
// that lets input through (a marquee, a counter) must still be seen. Where such a child
// stands the press lands on the layer, which hands it to what lies beneath it. A masked child
// counts only inside its mask; a child that is itself a pass-through layer counts with its own
// children.
class pass_through_layer : public QWidget {
    Q_OBJECT
public:
    explicit pass_through_layer(QWidget* parent = nullptr);

    // The area in the layer's coordinates where its controls take input now.
    QRegion input_region() const;
    // The area where its children draw: the layer's mask.
    QRegion drawn_region() const;
    // Fits the mask to the children now (it also follows them at the next event loop turn).
    void refit();
    // The control of `root` under the point, seen through every pass-through layer whose own
    // area (no interactive child) is there: where a press there ends up.
    static QWidget* control_at(QWidget* root, QPoint point);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRegion _children_region(bool interactive_only) const;
    void _schedule_refit();
    // Hands a press on the layer's own area, and the moves and release after it, to the
    // control beneath.
    bool _pass_on(QMouseEvent* event);

    bool _refit_pending = false;
    QPointer<QWidget> _passed_to;
};
