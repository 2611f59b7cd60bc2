#include "features/activities/reward_dot.h"

#include <QEvent>

const QColor reward_dot::FILL = QColor::fromRgbF(0.85f, 0.32f, 0.24f);
const QColor reward_dot::OUTLINE = QColor::fromRgbF(0.15f, 0.18f, 0.16f);

reward_dot::reward_dot(QWidget* button) : GameOutlinedLabel(button)
{
    setText(QStringLiteral("●"));
    set_pixel_size(FONT_SIZE);
    set_colors(FILL, OUTLINE, OUTLINE_SIZE);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    button->installEventFilter(this);
    _place();
}

bool reward_dot::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize) {
        _place();
    }
    return GameOutlinedLabel::eventFilter(watched, event);
}

// The dot's left edge sits a fixed distance in from the button's right edge, at its top.
void reward_dot::_place()
{
    resize(sizeHint());
    move(parentWidget()->width() + LEFT_OFFSET, 0);
    raise();
}
