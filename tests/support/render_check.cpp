/*
 * Judges a rendered widget tree by its geometry and its pixels and reports the faults as text
 * lines. The grabbing entry point renders the root, passes the picture to the checks and then
 * writes it as a PNG, so a picture with faults is still there to look at. The checks combine a
 * sampling test on the picture with a walk over the root's descendants, read in the root's
 * coordinates. The two measuring functions at the end work on pictures alone, and nothing is kept
 * between calls.
 */
#include "support/render_check.h"

#include "support/test_paths.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QWidget>
#include <cstdlib>

namespace render_check {

namespace {

// Compares every fourth pixel in both directions with the top left one, so a detail that falls
// between the samples, such as a one-pixel line at x = 5, does not count as content. A null
// picture is blank, and returning early keeps pixel() from being asked for a point that does not
// exist.
bool blank(const QImage& picture)
{
    if (picture.isNull()) {
        return true;
    }
    const QRgb first = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); y += 4) {
        for (int x = 0; x < picture.width(); x += 4) {
            if (picture.pixel(x, y) != first) {
                return false;
            }
        }
    }
    return true;
}

// Climbs from the control towards root and looks for a holder that is some area's viewport.
// Comparing with viewport() keeps an area's other children, such as its scroll bars, from counting
// as scrolled content. A root that is itself a scroll area still works, as its viewport lies below
// it.
bool inside_scrolling(const QWidget* control, const QWidget* root)
{
    for (const QWidget* holder = control->parentWidget(); holder != nullptr && holder != root;
         holder = holder->parentWidget()) {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(holder->parentWidget())) {
            if (area->viewport() == holder) {
                return true;
            }
        }
    }
    return false;
}

QString name_of(const QWidget* control)
{
    return QString("%1 (%2)").arg(control->objectName(), control->metaObject()->className());
}

}  // namespace

bool text_too_wide(const QLabel* label)
{
    if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText) {
        return false;
    }
    int widest = 0;
    for (const QString& line : label->text().split('\n')) {
        widest = qMax(widest, label->fontMetrics().horizontalAdvance(line));
    }
    // With contents 60 wide, a margin of 2 and an indent of 3, the text has 60 - 4 - 3 = 53
    // pixels, and a line of exactly 53 passes. A negative indent, Qt's default, counts as 0 and
    // must not add room.
    return widest > label->contentsRect().width() - 2 * label->margin() - qMax(0, label->indent());
}

QStringList problems(const QWidget* root, const QImage& picture)
{
    QStringList found;
    if (blank(picture)) {
        found << "the picture is blank";
    }
    const QRect area = root->rect();
    for (const QWidget* control : root->findChildren<QWidget*>()) {
        // isVisibleTo ignores whether root itself is on screen, so a root that was only grabbed
        // can be checked too.
        if (!control->isVisibleTo(root) || inside_scrolling(control, root)) {
            continue;
        }
        // Qt gives its internal children names starting with "qt_", which are not names set by a
        // screen. Unnamed controls skip the position check only; their label text is still
        // measured below.
        const bool named = !control->objectName().isEmpty() && !control->objectName().startsWith("qt_");
        const QRect placed(control->mapTo(root, QPoint(0, 0)), control->size());
        if (named && !area.contains(placed)) {
            found << QString("%1 at %2,%3 %4x%5 lies outside the picture")
                         .arg(name_of(control))
                         .arg(placed.x())
                         .arg(placed.y())
                         .arg(placed.width())
                         .arg(placed.height());
        }
        const auto* label = qobject_cast<const QLabel*>(control);
        if (label != nullptr && text_too_wide(label)) {
            // Both values go into one arg() call, so a "%2" inside the label's own text is not
            // taken for a placeholder.
            found << QString("the text \"%1\" of %2 is wider than its label").arg(label->text(), name_of(control));
        }
    }
    return found;
}

QStringList save_and_check(const QWidget* root, const QString& name)
{
    // grab() is not const because it may lay out and paint the widget, hence the cast.
    const QImage picture = const_cast<QWidget*>(root)->grab().toImage();
    QStringList found = problems(root, picture);
    if (!picture.save(test_paths::picture(name), "PNG")) {
        found << "the picture could not be written to " + test_paths::picture(name);
    }
    return found;
}

// Reads b at the coordinates of a, so b must cover a's size, and a must have pixels because the
// sum is divided by their count. A single pixel with green 200 against 190 and alpha 255 against
// 250 gives 10 + 5 = 15.
double mean_difference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qGreen(a.pixel(x, y)) - qGreen(b.pixel(x, y))) +
                   std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y)));
    return sum / (a.width() * a.height());
}

double light_share(const QImage& picture, int level)
{
    if (picture.isNull()) {
        return 0.0;
    }
    qsizetype light = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // The comparison is strict on the three channels: at level 200 a pixel of 201, 255,
            // 200 does not count.
            light += qRed(pixel) > level && qGreen(pixel) > level && qBlue(pixel) > level ? 1 : 0;
        }
    }
    // Widening the width first makes the product a qsizetype, so a large picture does not overflow
    // int.
    return double(light) / (qsizetype(picture.width()) * picture.height());
}

}  // namespace render_check
