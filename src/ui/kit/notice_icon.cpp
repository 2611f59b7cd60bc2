/*
 * Supplies one shared image and puts it on buttons as an icon. The first call to texture() settles
 * the image, from the resources or from rectangles painted on a small grid, and later calls return
 * the same one. apply() shrinks it to the wanted size, so buttons of different sizes share one
 * source.
 */
#include "ui/kit/notice_icon.h"

#include "core/resource_fs.h"

#include <QAbstractButton>
#include <QPainter>
#include <initializer_list>

const char* const notice_icon::PICTURE_PATH = "assets/ui/ink_pixel/header/notice.png";

namespace {

const QColor OUTLINE(0x1a1714);
const QColor WOOD(0x4a2f1c);
const QColor LIGHT_WOOD(0x7a5131);
const QColor GOLD(0xd9b45a);
const QColor DARK_GOLD(0x9c7a33);
const QColor PAPER(0xefe2c0);
const QColor SHADE(0xd3bf93);
const QColor INK(0x2b2622);
const QColor RED(0xb8382c);
const QColor DARK_RED(0x7e2219);

void fill(QPainter& painter, const QColor& colour, std::initializer_list<QRect> rects)
{
    for (const QRect& rect : rects) {
        painter.fillRect(rect, colour);
    }
}

// The fills overlap, so their order matters: outline, then wood inset by one pixel, then a light
// row over the upper half of the wood. With y = 3 the rod covers rows 3 to 6.
void draw_rod(QPainter& painter, int y)
{
    fill(painter, OUTLINE, {QRect(4, y, 24, 4)});
    fill(painter, WOOD, {QRect(5, y + 1, 22, 2)});
    fill(painter, LIGHT_WOOD, {QRect(5, y + 1, 22, 1)});
    for (int cap_x : {1, 27}) {
        fill(painter, OUTLINE, {QRect(cap_x, y, 4, 4)});
        fill(painter, GOLD, {QRect(cap_x + 1, y + 1, 2, 2)});
        fill(painter, DARK_GOLD, {QRect(cap_x + 1, y + 2, 2, 1)});
    }
}

}  // namespace

QImage notice_icon::_drawn()
{
    QImage image(DRAWN_SIDE, DRAWN_SIDE, QImage::Format_RGBA8888);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Sheet.
    fill(painter, OUTLINE, {QRect(7, 6, 18, 21)});
    fill(painter, PAPER, {QRect(8, 7, 16, 19)});
    fill(painter, SHADE, {QRect(22, 7, 2, 19), QRect(8, 24, 16, 2)});
    // Writing.
    fill(painter, INK,
         {QRect(10, 9, 1, 7), QRect(12, 9, 1, 5), QRect(10, 18, 1, 5), QRect(12, 16, 1, 7), QRect(20, 20, 1, 3)});
    // Seal.
    fill(painter, DARK_RED, {QRect(14, 10, 8, 8)});
    fill(painter, RED, {QRect(15, 11, 6, 6)});
    fill(painter, PAPER,
         {QRect(16, 12, 4, 1), QRect(17, 12, 1, 4), QRect(16, 14, 4, 1), QRect(16, 15, 1, 1), QRect(19, 15, 1, 1)});
    // Rods, top then bottom.
    draw_rod(painter, 3);
    draw_rod(painter, 25);
    // Tassel.
    fill(painter, DARK_RED, {QRect(15, 29, 2, 1)});
    fill(painter, RED, {QRect(14, 30, 4, 2)});
    fill(painter, DARK_RED, {QRect(15, 31, 1, 1)});
    // Painting must end before the image is read for scaling. Each of the 32 grid pixels becomes a
    // 3 by 3 block, giving a side of 96.
    painter.end();
    return image.scaled(DRAWN_SIDE * SCALE, DRAWN_SIDE * SCALE, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage notice_icon::texture()
{
    // A failed read is settled here too: the drawn image then stays for the run.
    static const QImage cached = [] {
        const QImage picture = ResourceFs::instance().read_image(PICTURE_PATH);
        return picture.isNull() ? _drawn() : picture;
    }();
    return cached;
}

void notice_icon::apply(QAbstractButton* button, int width)
{
    if (button == nullptr) {
        return;
    }
    const QImage image = texture();
    // Never enlarges and never reaches zero: for an image 96 wide, a width of 52 gives 52, 200
    // gives 96 and 0 gives 1.
    const int side = qMax(1, qMin(width, image.width()));
    // Pixel art stays crisp: scale once without smoothing to the size the button shows.
    const QImage shown = image.scaled(side, side, Qt::KeepAspectRatio, Qt::FastTransformation);
    button->setText(QString());
    button->setIcon(QIcon(QPixmap::fromImage(shown)));
    button->setIconSize(shown.size());
}
