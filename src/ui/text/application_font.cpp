#include "ui/text/application_font.h"

#include "ui/text/hud_font.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>

void application_font::install()
{
    QFont font = QApplication::font();
    // The family the system resolves its default to, not the alias it may be named by.
    QStringList families{QFontInfo(font).family()};
    families += hud_font::families();
    font.setFamilies(families);
    QApplication::setFont(font);
}
