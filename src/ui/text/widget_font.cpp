/*
 * Copies the control's font, changes its pixel size and sets it back.
 */
#include "ui/text/widget_font.h"

#include <QFont>
#include <QWidget>

void set_pixel_size(QWidget* control, int size)
{
    QFont font = control->font();
    font.setPixelSize(size);
    control->setFont(font);
}
