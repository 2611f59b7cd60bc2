#pragma once

#include <QColor>
#include <QLabel>
#include <QPoint>

// A plain-text label with a black shadow drawn beneath its text. A graphics drop-shadow effect
// would blur the text anew whenever anything under the label repaints, which over a view
// redrawn every frame costs more than the view's own drawing.
class shadowed_label : public QLabel {
    Q_OBJECT
public:
    explicit shadowed_label(QPoint offset, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint _offset;
};
