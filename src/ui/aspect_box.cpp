/*
 * A widget that takes its height from its width by a fixed ratio and passes every resize on as a
 * signal.
 */
#include "ui/aspect_box.h"

#include <QResizeEvent>
#include <cmath>

aspect_box::aspect_box(double height_per_width, QWidget* parent) : QWidget(parent), _ratio(height_per_width)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int aspect_box::heightForWidth(int width) const
{
    // A ratio of 0.5625 turns the hint's width of 720 into a height of 405.
    return int(std::lround(width * _ratio));
}

QSize aspect_box::sizeHint() const
{
    const int width = 720;
    return QSize(width, heightForWidth(width));
}

void aspect_box::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Q_EMIT resized(event->size());
}
