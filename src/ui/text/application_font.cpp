#include "ui/text/application_font.h"

#include "ui/text/hud_font.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

std::future<void> application_font::install()
{
    QFont font = QApplication::font();
    font.setFamilies(hud_font::families());
    QApplication::setFont(font);
    // The font database locks itself: the first text the main thread measures waits for the
    // rest of the reading at most.
    return std::async(std::launch::async, [] { QFontDatabase::families(); });
}
