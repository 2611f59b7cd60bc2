/*
 * Watches one control through an event filter and runs a callback when the left button is released
 * over it while it is disabled.
 */
#include "ui/kit/disabled_press.h"

#include <QMouseEvent>
#include <QWidget>
#include <utility>

disabled_press::disabled_press(QWidget* control, std::function<void()> answer)
    : QObject(control), _answer(std::move(answer))
{
    control->installEventFilter(this);
}

void disabled_press::answer(QWidget* control, std::function<void()> answer)
{
    new disabled_press(control, std::move(answer));
}

bool disabled_press::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonRelease) {
        return false;
    }
    const auto* control = static_cast<QWidget*>(watched);
    const auto* release = static_cast<QMouseEvent*>(event);
    // The filter sees the release before the disabled widget discards it; a release outside the
    // control's rectangle gives no answer.
    if (!control->isEnabled() && release->button() == Qt::LeftButton &&
        control->rect().contains(release->position().toPoint())) {
        _answer();
    }
    return false;
}
