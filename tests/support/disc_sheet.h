#pragma once

#include <QPixmap>
#include <QRectF>

// A 2 x 2 sheet of `cell`-pixel cells, each holding one soft disc of its own colour (red, green,
// blue, yellow) at `disc` within the cell: a picture whose misplacement or scaling shows.
QPixmap disc_sheet(int cell, const QRectF& disc);
