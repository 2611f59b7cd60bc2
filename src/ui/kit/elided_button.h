#pragma once

#include <QPushButton>

// A push button whose caption ends in an ellipsis when it is wider than the room inside the
// button, and whose size asks nothing of its caption: a long caption never widens the button
// or the row it stands in. text() keeps the whole caption.
class elided_button : public QPushButton {
    Q_OBJECT
public:
    explicit elided_button(QWidget* parent = nullptr);

    // The caption as drawn at the button's present size.
    QString shown_text() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
