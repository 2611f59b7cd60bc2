#pragma once

#include <QRegion>
#include <QWidget>

// A layer laid over another control (the battle view) that takes input only where it has
// shown, interactive children: a press on its empty area reaches what lies beneath, a press
// on a button of the layer reaches the button. The layer's mask follows its children (their
// geometry, mask, visibility and input transparency); a child that is itself a pass-through
// layer counts only with its own interactive children. It draws nothing of its own.
class pass_through_layer : public QWidget {
    Q_OBJECT
public:
    explicit pass_through_layer(QWidget* parent = nullptr);

    // The area in the layer's coordinates where it takes input now.
    QRegion input_region() const;
    // Fits the mask to the children now (it also follows them at the next event loop turn).
    void refit();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _schedule_refit();

    bool _refit_pending = false;
};
