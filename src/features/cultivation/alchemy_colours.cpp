/*
 * Defines the shared text colours and passes label colours through card_font; setting one replaces
 * the label's whole style sheet.
 */
#include "features/cultivation/alchemy_colours.h"

#include "ui/text/card_font.h"

#include <QLabel>

namespace alchemy_colours {

const QColor LIGHT("#efe6d2");
const QColor GOLD("#ffd76a");
const QColor MUTED = QColor::fromRgbF(0.78f, 0.78f, 0.74f);

QString text_style(const QColor& colour)
{
    return card_font::colour_style(colour);
}

void set_text_colour(QLabel* label, const QColor& colour)
{
    label->setStyleSheet(text_style(colour));
}

}  // namespace alchemy_colours
