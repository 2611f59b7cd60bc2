#include "ui/text/application_font.h"

#include "ui/text/hud_font.h"

#include <QApplication>
#include <QFont>

void application_font::install()
{
    QFont font = QApplication::font();
    font.setFamilies(hud_font::families());
    QApplication::setFont(font);
}
