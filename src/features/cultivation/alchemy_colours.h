#pragma once

#include <QColor>
#include <QString>

class QLabel;

// The colours of the alchemy screens (the furnace, its recipe and herb cards and the brewing
// HUD) and the one way the cultivation screens' labels take a text colour.
namespace alchemy_colours {

extern const QColor LIGHT;  // plain text on the dark cards
extern const QColor GOLD;   // titles and what has been reached
extern const QColor MUTED;  // secondary text

// A label style sheet: the text in `colour` on no background.
QString text_style(const QColor& colour);
void set_text_colour(QLabel* label, const QColor& colour);

}  // namespace alchemy_colours
