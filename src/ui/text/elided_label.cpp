/*
 * Keeps the full text apart from the shown one and shortens it again from the full text on each
 * change of size, font or style, so a label that grows gets its words back.
 */
#include "ui/text/elided_label.h"

#include <QEvent>

namespace {

constexpr int MINIMUM_WIDTH = 24;

}  // namespace

elided_label::elided_label(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void elided_label::set_full_text(const QString& text)
{
    _full = text;
    setToolTip(text);
    _elide();
}

void elided_label::ignore_text_width(QLabel* wrapped)
{
    QSizePolicy policy(QSizePolicy::Ignored, wrapped->sizePolicy().verticalPolicy());
    policy.setHeightForWidth(wrapped->wordWrap());
    wrapped->setSizePolicy(policy);
}

// The width is fixed because the shown text changes with the label's width: a hint that followed
// the text would let each shortening ask for a new layout.
QSize elided_label::sizeHint() const
{
    return {MINIMUM_WIDTH, QLabel::sizeHint().height()};
}

QSize elided_label::minimumSizeHint() const
{
    return {MINIMUM_WIDTH, QLabel::minimumSizeHint().height()};
}

void elided_label::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    _elide();
}

void elided_label::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        _elide();
    }
}

void elided_label::_elide()
{
    const int room = contentsRect().width();
    setText(room > 0 ? fontMetrics().elidedText(_full, Qt::ElideRight, room) : _full);
}
