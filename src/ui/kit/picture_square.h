#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

class QLabel;
class QWidget;

// A square label that shows a picture scaled into it, centred, or a stand-in block while the art
// is missing; it ignores the pointer, so a press lands on the row or tile that holds it.
namespace picture_square {

// The usual stand-in: an empty framed square.
QString framed_stand_in();
// A rounded block of one colour, for pictures whose kind has a colour of its own (buildings).
QString colour_stand_in(const QColor& colour);
QLabel* make(const QPixmap& picture, int side, const QString& stand_in = framed_stand_in(), QWidget* parent = nullptr);

}  // namespace picture_square
