// Draws the small placeholder pictures of the map art: the "qingyun" floor (two chunks and the
// overview), its props and NPC, the reusable props, the instance floors and the grounds of the
// fields the map themes name. Pixel art, drawn at
// low resolution, since the world view shows map pictures with nearest-neighbour filtering.
// The world map's atlas is painted and shown smoothed, so it is stored lossy.
#include "atlas_art.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Set once in main before the first save; the relative paths given to save are resolved against
// it.
QString g_root;

// Creates the parent folders, then lets the writer choose the format from the file's suffix. The
// quality counts for WebP alone, so PNG files keep the writer's default. A failure is reported
// here and returned as false, which lets callers chain saves with && and stop at the first one
// that fails.
bool save(const QImage& image, const QString& path, int quality = 100)
{
    const QString target = QDir(g_root).filePath(path);
    // The result is not checked here: if the folder cannot be made, the write below fails and
    // reports it.
    QDir().mkpath(QFileInfo(target).path());
    QImageWriter writer(target);
    if (path.endsWith(".webp")) {
        writer.setQuality(quality);  // 100: lossless WebP keeps the pixels exact
    }
    if (!writer.write(image)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(target), qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

// The fill is needed even for an empty picture, since a new QImage of a given size starts with
// uninitialised pixels.
QImage canvas(int w, int h, QColor fill = Qt::transparent)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

// Replaces single pixels instead of blending them. A spot may be hit twice, so the count is an
// upper limit on the dots seen. The area must be non-empty and lie inside the image, and the
// colour list must not be empty. The fixed seed repeats the same scatter on each run.
void speckle(QImage& image, QRect area, const QList<QColor>& colours, int count, quint32 seed)
{
    QRandomGenerator random(seed);
    for (int i = 0; i < count; ++i) {
        const int x = area.left() + random.bounded(area.width());
        const int y = area.top() + random.bounded(area.height());
        image.setPixelColor(x, y, colours.at(random.bounded(colours.size())));
    }
}

// The meadow of the "qingyun" art canvas (500 x 260), grass and flowers.
QImage meadow()
{
    QImage floor = canvas(500, 260, QColor(0x5d8a3c));
    speckle(floor, floor.rect(), {QColor(0x527c34), QColor(0x6a9a45), QColor(0x4b7230)}, 9000, 7);
    // Flowers come after the grass so that no blade overwrites them: 260 dots on 130000 pixels,
    // against 9000 for the grass.
    speckle(floor, QRect(0, 0, 500, 260), {QColor(0xe8d36a), QColor(0xd98aa8), QColor(0xf2f0e6)}, 260, 11);
    return floor;
}

// The whole "qingyun" art canvas: the meadow, a winding path, and the stone terrace that the
// server's "painted" obstacle stands for.
QImage qingyun_floor()
{
    QImage floor = meadow();
    QPainter painter(&floor);
    // No antialiasing is switched on, so the path keeps hard pixel edges. A new painter has no
    // brush, so the curve is stroked and not filled.
    painter.setPen(QPen(QColor(0xb89a64), 9, Qt::SolidLine, Qt::RoundCap));
    QPainterPath path(QPointF(0, 120));
    path.cubicTo(120, 90, 200, 190, 300, 150);
    path.cubicTo(380, 120, 420, 190, 500, 175);
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    // Painted after the path, which dips under the terrace's right side. It covers x 350 to 439
    // and y 162 to 207; the two joint loops below repeat these bounds as plain numbers, so all
    // three have to change together.
    painter.fillRect(QRect(350, 162, 90, 46), QColor(0x9c968a));
    for (int x = 352; x < 440; x += 8) {
        painter.fillRect(QRect(x, 162, 1, 46), QColor(0x85806f));
    }
    for (int y = 164; y < 208; y += 6) {
        painter.fillRect(QRect(350, y, 90, 1), QColor(0x85806f));
    }
    painter.end();
    return floor;
}

// One chunk: the used region plus a gutter of edge pixels on every side.
QImage chunk(const QImage& floor, QRect region, int gutter)
{
    // The tile grows by the gutter on both sides: a region of 250 by 260 with a gutter of 2 gives
    // 254 by 264. The region must be non-empty and lie inside the floor.
    QImage tile = canvas(region.width() + 2 * gutter, region.height() + 2 * gutter);
    for (int y = 0; y < tile.height(); ++y) {
        for (int x = 0; x < tile.width(); ++x) {
            // Clamping repeats the region's own edge pixel in the gutter, not the neighbour's.
            // With left 250 and gutter 2, columns 0 and 1 would read 248 and 249 but both take
            // 250, as does column 2. QRect's right() and bottom() are the last pixels inside, so
            // they serve as upper limits unchanged.
            const int sx = std::clamp(region.left() + x - gutter, region.left(), region.right());
            const int sy = std::clamp(region.top() + y - gutter, region.top(), region.bottom());
            tile.setPixelColor(x, y, floor.pixelColor(sx, sy));
        }
    }
    return tile;
}

QImage tree(int w, int h, QColor crown, QColor shade)
{
    QImage image = canvas(w, h);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    // Integer division sets the trunk: at 36 by 50 it fills x 16 to 19 and y 33 to 48. The crown
    // is drawn afterwards and hides its top.
    painter.fillRect(QRect(w / 2 - 2, h * 2 / 3, 4, h / 3), QColor(0x5a4030));
    painter.setBrush(shade);
    painter.drawEllipse(QRect(1, 2, w - 2, h * 2 / 3 + 2));
    painter.setBrush(crown);
    // Smaller than the shade ellipse and set towards the upper left, so the darker colour shows as
    // a rim, widest at the right and below.
    painter.drawEllipse(QRect(3, 1, w - 8, h * 2 / 3 - 3));
    return image;
}

QImage pine(int w, int h)
{
    QImage image = canvas(w, h);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRect(w / 2 - 2, h - 8, 4, 8), QColor(0x5a4030));
    for (int tier = 0; tier < 3; ++tier) {
        // Each tier starts a quarter of the height lower but is a third high, so it overlaps the
        // one above. At 40 by 40 the tops are 0, 10 and 20, the half widths 6, 11 and 16, and the
        // last tier ends at y 33, just over the trunk that starts at 32.
        const int top = tier * (h / 4);
        const int half = 6 + tier * (w / 8);
        painter.setBrush(tier % 2 ? QColor(0x2f5e3a) : QColor(0x376b42));
        painter.drawPolygon(
            QPolygon({QPoint(w / 2, top), QPoint(w / 2 + half, top + h / 3), QPoint(w / 2 - half, top + h / 3)}));
    }
    return image;
}

QImage bamboo(int w, int h)
{
    QImage image = canvas(w, h);
    QPainter painter(&image);
    for (int stalk = 0; stalk < 4; ++stalk) {
        // Multiplying before dividing spreads the rounding: a width of 40 puts the stalks at 6,
        // 15, 24 and 34. Odd stalks start 6 pixels lower, so their tops and joints do not line up
        // with the others.
        const int x = 6 + stalk * (w - 12) / 3;
        const int top = 2 + (stalk % 2) * 6;
        painter.fillRect(QRect(x - 1, top, 3, h - top), QColor(0x7aa84c));
        for (int y = top + 8; y < h - 2; y += 10) {
            painter.fillRect(QRect(x - 1, y, 3, 1), QColor(0x4f7a2e));
        }
    }
    // Leaves: short slanted strokes in two greens around the upper stalks.
    painter.setPen(QPen(QColor(0x5e9a3a), 2));
    QRandomGenerator random(5);
    for (int leaf = 0; leaf < 26; ++leaf) {
        // The start point stays inside the picture, but a stroke of 5 pixels to either side may
        // leave it, and the painter clips the rest. The width must be more than 6 for the random
        // range to hold.
        const int x = 2 + random.bounded(w - 6);
        const int y = 2 + random.bounded(h * 3 / 5);
        const int side = random.bounded(2) ? 1 : -1;
        // Every third leaf takes the lighter green: leaves 0, 3, 6 and so on give a remainder of
        // zero.
        painter.setPen(QPen(leaf % 3 ? QColor(0x5e9a3a) : QColor(0x8fc060), 2));
        painter.drawLine(x, y, x + 5 * side, y + 2);
    }
    return image;
}

QImage rock(int w, int h)
{
    QImage image = canvas(w, h);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x6f6b63));
    painter.drawPolygon(
        QPolygon({QPoint(2, h - 1), QPoint(6, h / 3), QPoint(w / 2, 2), QPoint(w - 5, h / 4), QPoint(w - 1, h - 1)}));
    // The lighter facet lies inside the dark outline and so reads as the lit side; both shapes
    // scale with the given size.
    painter.setBrush(QColor(0x8f8a80));
    painter.drawPolygon(QPolygon({QPoint(7, h / 3 + 2), QPoint(w / 2, 4), QPoint(w / 2 + 3, h / 2)}));
    return image;
}

QImage pond(int w, int h)
{
    QImage image = canvas(w, h);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x7a6a48));
    painter.drawEllipse(QRect(0, 0, w, h));
    // Inset by 2 pixels on each side, which leaves the first ellipse visible as a bank around the
    // water.
    painter.setBrush(QColor(0x3f7fa8));
    painter.drawEllipse(QRect(2, 2, w - 4, h - 4));
    painter.setBrush(QColor(0x6aa7cc));
    painter.drawEllipse(QRect(w / 4, h / 4, w / 3, h / 6));
    return image;
}

QImage flowers()
{
    QImage image = canvas(24, 12);
    // Uses the meadow's flower colours and one of its grass tones. At most 60 of the 288 pixels
    // are set, so the ground shows through the rest.
    speckle(image, image.rect(), {QColor(0xe8d36a), QColor(0xd98aa8), QColor(0xf2f0e6), QColor(0x6a9a45)}, 60, 3);
    return image;
}

QImage elder()
{
    QImage image = canvas(16, 28);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 80));
    painter.drawEllipse(QRect(2, 25, 12, 3));
    painter.setBrush(QColor(0xdad4c4));
    painter.drawPolygon(QPolygon({QPoint(2, 26), QPoint(13, 26), QPoint(10, 9), QPoint(5, 9)}));
    // The next two rectangles overlap this one on purpose: they take its rows 7 to 8 and row 2,
    // leaving rows 3 to 6 as the visible face. Changing the order would cover them.
    painter.fillRect(QRect(5, 2, 6, 7), QColor(0xe8cfae));
    painter.fillRect(QRect(5, 7, 6, 4), QColor(0xf2f0e6));
    painter.fillRect(QRect(5, 1, 6, 2), QColor(0xb0aaa0));
    painter.fillRect(QRect(13, 4, 1, 23), QColor(0x6b4a2a));
    return image;
}

// An instance floor: a base colour, speckles and a pattern of its own.
QImage instance_floor(QColor base, QList<QColor> specks, const std::function<void(QPainter&)>& pattern)
{
    QImage image = canvas(128, 64, base);
    // The base colour doubles as the seed, so floors of different base colours get different
    // scatters without a seed argument, and changing a base colour also moves its specks. The
    // pattern is painted over them.
    speckle(image, image.rect(), specks, 900, base.rgb());
    QPainter painter(&image);
    pattern(painter);
    return image;
}

// Ground of the field a theme names: every theme must read as its own place when a server map
// of that theme has no art of its own.
bool save_field_floors()
{
    // The outer lambda takes the settings and returns the painting function. The settings are
    // captured by value because the returned function runs after the outer call has ended, when
    // references to its parameters would dangle.
    const auto stripes = [](QColor colour, int step) {
        return [colour, step](QPainter& painter) {
            painter.setPen(QPen(colour, 1));
            for (int x = 4; x < 128; x += step) {
                painter.drawLine(x, 0, x - 6, 63);
            }
        };
    };
    const auto pools = [](QColor colour) {
        return [colour](QPainter& painter) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            for (const QRect& pool : {QRect(14, 10, 22, 9), QRect(70, 30, 30, 12), QRect(40, 48, 18, 8)}) {
                painter.drawEllipse(pool);
            }
        };
    };
    const auto tiles = [](QColor colour, int width, int height) {
        return [colour, width, height](QPainter& painter) {
            painter.setPen(QPen(colour, 1));
            for (int y = 0; y < 64; y += height) {
                painter.drawLine(0, y, 127, y);
                // Shifts every second row by half a tile, like brickwork: with width 16, rows
                // start at 0 and 8 in turn. The remainder is taken first, then multiplied, then
                // halved. The width of 64 used below gives long planks offset by 32.
                for (int x = (y / height) % 2 * width / 2; x < 128; x += width) {
                    painter.drawLine(x, y, x, y + height - 1);
                }
            }
        };
    };
    const auto boulders = [](QColor colour) {
        return [colour](QPainter& painter) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            for (const QRect& stone : {QRect(10, 40, 12, 8), QRect(60, 12, 16, 10), QRect(96, 44, 14, 9)}) {
                painter.drawEllipse(stone);
            }
        };
    };
    const QString folder = QStringLiteral("assets/maps/fields/");
    // Floors are drawn and written one by one, and the first failed save skips the rest; files
    // already written stay in place.
    return save(instance_floor(QColor(0x4f7a3a), {QColor(0x3f6a2e), QColor(0x6a9448)}, stripes(QColor(0x86b056), 9)),
                folder + "bamboo.webp") &&
           save(instance_floor(QColor(0x9a5a3a), {QColor(0x8a4a2e), QColor(0xb06e48)}, boulders(QColor(0x6e3c26))),
                folder + "redrock.webp") &&
           save(instance_floor(QColor(0x556048), {QColor(0x48523c), QColor(0x66704e)}, pools(QColor(0x4e6e74))),
                folder + "yunmeng.webp") &&
           save(instance_floor(QColor(0xdfe8ee), {QColor(0xc8d6e0), QColor(0xf4f8fa)}, boulders(QColor(0xa8bccb))),
                folder + "hansong.webp") &&
           save(instance_floor(QColor(0x77746c), {QColor(0x66635c), QColor(0x89867c)}, tiles(QColor(0x55524b), 16, 12)),
                folder + "luoxing.webp") &&
           save(instance_floor(QColor(0x6c7680), {QColor(0x5c6670), QColor(0x828c96)}, boulders(QColor(0x4a525a))),
                folder + "qingming.webp") &&
           save(instance_floor(QColor(0xa59c8a), {QColor(0x958c7a), QColor(0xb5ac9a)}, tiles(QColor(0x7d7566), 20, 10)),
                folder + "qingzhou_city.webp") &&
           save(instance_floor(QColor(0x8a5e3a), {QColor(0x7a5030), QColor(0x9a6c46)}, tiles(QColor(0x5e3e24), 64, 8)),
                folder + "qingzhou_treasure.webp") &&
           // The meadow of "qingyun" without its path and terrace, at the overview's size: the
           // ground of maps that borrow its floor, where that terrace would stand for nothing.
           save(meadow().scaled(125, 65, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), folder + "meadow.webp");
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Checked after the application object is built, because Qt removes the options it knows, such
    // as -platform, from argc and argv. Exactly the folder must remain. Exit code 2 means wrong
    // usage, 1 a failed save.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
        return 2;
    }
    g_root = QString::fromLocal8Bit(argv[1]);
    const QImage floor = qingyun_floor();
    // Both chunks and the overview are cut from one floor, so they agree. The chunks split its 500
    // columns at 250, and 125 by 65 is a quarter of 500 by 260, so the picture keeps its
    // proportions although the aspect ratio is ignored.
    bool ok = save(chunk(floor, QRect(0, 0, 250, 260), 2), "assets/maps/qingyun/chunk_0.webp") &&
              save(chunk(floor, QRect(250, 0, 250, 260), 2), "assets/maps/qingyun/chunk_1.webp") &&
              save(floor.scaled(125, 65, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                   "assets/maps/qingyun/overview.webp") &&
              save(tree(36, 50, QColor(0x3f7a3a), QColor(0x2c5a2a)), "assets/maps/qingyun/tree.png") &&
              save(flowers(), "assets/maps/qingyun/flowers.png") && save(elder(), "assets/maps/qingyun/elder.png") &&
              save(pond(64, 32), "assets/maps/props/pond.png") && save(rock(32, 22), "assets/maps/props/rock.png") &&
              save(bamboo(40, 48), "assets/maps/props/bamboo.png") && save(pine(40, 40), "assets/maps/props/pine.png");
    const auto ring = [](QColor colour) {
        return [colour](QPainter& painter) {
            painter.setPen(QPen(colour, 2));
            // Centred on the 128 by 64 floor at (64, 32). No brush is set, so the specks inside
            // the ring stay visible.
            painter.drawEllipse(QRect(24, 8, 80, 48));
        };
    };
    const auto cracks = [](QColor colour) {
        return [colour](QPainter& painter) {
            painter.setPen(QPen(colour, 1));
            painter.drawPolyline(QPolygon({QPoint(10, 5), QPoint(30, 22), QPoint(26, 40), QPoint(50, 60)}));
            painter.drawPolyline(QPolygon({QPoint(90, 2), QPoint(80, 26), QPoint(110, 44), QPoint(104, 62)}));
        };
    };
    // Two patterns serve all six instance floors, which differ further by their colours alone.
    ok = ok &&
         save(instance_floor(QColor(0x4a4238), {QColor(0x3d362e), QColor(0x5a5044)}, cracks(QColor(0x2e2822))),
              "assets/maps/instances/cavern.webp") &&
         save(instance_floor(QColor(0x6b665c), {QColor(0x5e594f), QColor(0x78736a)}, ring(QColor(0xb8a070))),
              "assets/maps/instances/arena.webp") &&
         save(instance_floor(QColor(0x4d5a3a), {QColor(0x3e4a2e), QColor(0x5d6b48)}, cracks(QColor(0x33402a))),
              "assets/maps/instances/mire.webp") &&
         save(instance_floor(QColor(0xb8d0dc), {QColor(0xa8c2d0), QColor(0xd4e4ec)}, cracks(QColor(0x8eaabb))),
              "assets/maps/instances/frost.webp") &&
         save(instance_floor(QColor(0x1c2240), {QColor(0xe8e4c0), QColor(0x2a3258)}, ring(QColor(0x5a6aa8))),
              "assets/maps/instances/star.webp") &&
         save(instance_floor(QColor(0x3a2c44), {QColor(0x2e2236), QColor(0x4c3a58)}, cracks(QColor(0xb89ce0))),
              "assets/maps/instances/tribulation.webp");
    ok = ok && save_field_floors();
    // Painted once and kept, so the whole picture and its two halves show the same strokes. Each
    // half is stored as 516 by 580 because of the gutter.
    const QImage region = atlas_art::region(1024, 576);
    ok = ok && save(region, "assets/maps/atlas/region.webp", 82) &&
         save(chunk(region, QRect(0, 0, 512, 576), 2), "assets/maps/atlas/region_0.webp", 82) &&
         save(chunk(region, QRect(512, 0, 512, 576), 2), "assets/maps/atlas/region_1.webp", 82) &&
         save(atlas_art::world(1024, 576), "assets/maps/atlas/world.webp", 82) &&
         save(atlas_art::plaque(), "assets/maps/atlas/name_plaque.png");
    return ok ? 0 : 1;
}
