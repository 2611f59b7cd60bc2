#pragma once

#include <QImage>
#include <QStringList>

class QLabel;
class QWidget;

// What a rendered screen must satisfy whatever it shows: the picture is not blank, every named
// control that shows lies inside the rendered area, and no single-line label's text is wider
// than the label. Controls inside scrolling areas may lie beyond the area and are left out.
namespace render_check {

// A label's text is wider than the label, where it neither wraps nor elides by design (rich
// text is left out): the text is cut.
bool text_too_wide(const QLabel* label);

// One line per fault, empty when the picture of root passes.
QStringList problems(const QWidget* root, const QImage& picture);

// Grabs root, saves it as name under the build folder's picture folder and checks it; a
// picture that cannot be written is a fault too.
QStringList save_and_check(const QWidget* root, const QString& name);

// How far two pictures of one size differ: the mean over their pixels of the green and alpha
// differences added, 0 to 510. Green and alpha show both misplacement and changed scaling of
// pictures drawn two ways.
double mean_difference(const QImage& a, const QImage& b);

// The share of a picture's pixels whose red, green and blue all exceed `level` (0 to 255): how
// much light text a dark box shows.
double light_share(const QImage& picture, int level);

}  // namespace render_check
