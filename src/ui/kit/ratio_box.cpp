/*
 * Reports a height computed from the width, so a layout that honours height-for-width keeps the
 * ratio, and emits resized after each resize.
 */
#include "ui/kit/ratio_box.h"

#include <QResizeEvent>
#include <cmath>

ratio_box::ratio_box(double height_per_width, QWidget* parent) : QWidget(parent), _ratio(height_per_width)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ratio_box::set_ratio(double height_per_width)
{
    if (height_per_width != _ratio) {
        _ratio = height_per_width;
        // Makes the parent layout ask for the height again.
        updateGeometry();
    }
}

int ratio_box::heightForWidth(int width) const
{
    // Rounded to the nearest pixel: 720 wide at 0.5625 gives 405.
    return int(std::lround(width * _ratio));
}

QSize ratio_box::sizeHint() const
{
    const int width = 720;
    return QSize(width, heightForWidth(width));
}

void ratio_box::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Q_EMIT resized(event->size());
}
