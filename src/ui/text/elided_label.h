#pragma once

#include <QLabel>

// A one-line plain-text label that ends its text in an ellipsis when it gets less width than
// the text needs, and asks for little width, so long names and server messages never widen
// a layout. full_text() keeps the whole text (also its tooltip).
class elided_label : public QLabel {
    Q_OBJECT
public:
    explicit elided_label(QWidget* parent = nullptr);

    void set_full_text(const QString& text);
    const QString& full_text() const { return _full; }

    // For a word-wrapped label of server or player text: its layout ignores the width of the
    // text, so a word longer than the line (a name without spaces) is cut at the label's edge
    // instead of widening everything around it; the height still follows the wrapped lines.
    static void ignore_text_width(QLabel* wrapped);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _elide();

    QString _full;
};
