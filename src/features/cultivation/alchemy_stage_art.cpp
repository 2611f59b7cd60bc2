/*
 * Supplies the stage pictures from resource files, or a painted substitute when the image comes
 * back null. Substitutes are painted on transparent canvases of fixed size and kept in a hash
 * inside _drawn, so each name is painted once; images read from files aren't kept here.
 */
#include "features/cultivation/alchemy_stage_art.h"

#include "core/resource_fs.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// Drawn at the proportions the stage geometry assumes for the art.
QPixmap canvas(int width, int height)
{
    QPixmap picture(width, height);
    // A new pixmap's content is undefined until it is filled, so without this the area around the
    // shapes could show garbage.
    picture.fill(Qt::transparent);
    return picture;
}

QPixmap draw_altar()
{
    QPixmap picture = canvas(440, 187);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient stone(0, 0, 0, 187);
    stone.setColorAt(0, QColor("#6f6a5c"));
    stone.setColorAt(1, QColor("#34312a"));
    painter.setPen(QPen(QColor("#a8874f"), 4));
    painter.setBrush(stone);
    painter.drawRoundedRect(QRectF(40, 60, 360, 110), 18, 18);
    // The top ellipse is painted after the block and covers its upper edge: it reaches down to y
    // 100, while the block starts at 60.
    painter.setBrush(QColor("#4d4a3f"));
    painter.drawEllipse(QRectF(20, 10, 400, 90));
    painter.setPen(QPen(QColor("#c9a449"), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(70, 25, 300, 60));
    return picture;
}

QPixmap draw_flame()
{
    QPixmap picture = canvas(360, 269);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Each tongue is two mirrored curves between the tip at 269 - height and the base at y 262; a
    // height of 260 puts the tip at y 9.
    const auto tongue = [&painter](double x, double width, double height, const QColor& outer, const QColor& inner) {
        QPainterPath path;
        path.moveTo(x, 269 - height);
        path.cubicTo(x + width * 0.6, 269 - height * 0.55, x + width * 0.5, 262, x, 262);
        path.cubicTo(x - width * 0.5, 262, x - width * 0.6, 269 - height * 0.55, x, 269 - height);
        QRadialGradient glow(x, 240, height);
        glow.setColorAt(0, inner);
        glow.setColorAt(1, outer);
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawPath(path);
    };
    tongue(100, 120, 170, QColor(230, 80, 30, 200), QColor(255, 220, 120, 240));
    tongue(260, 120, 170, QColor(230, 80, 30, 200), QColor(255, 220, 120, 240));
    // Painted last, so the tall middle tongue overlaps both side ones.
    tongue(180, 170, 260, QColor(240, 110, 40, 220), QColor(255, 240, 170, 255));
    return picture;
}

QPixmap draw_furnace()
{
    QPixmap picture = canvas(420, 404);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient runs across the whole picture rather than each shape, so legs, body and lid
    // share one highlight at x 189.
    QLinearGradient bronze(0, 0, 420, 0);
    bronze.setColorAt(0, QColor("#5a3f1f"));
    bronze.setColorAt(0.45, QColor("#b88a45"));
    bronze.setColorAt(1, QColor("#4a3218"));
    painter.setPen(QPen(QColor("#2a1c0e"), 5));
    painter.setBrush(bronze);
    // Legs come first so that the body hides their tops.
    painter.drawRect(QRectF(120, 300, 26, 96));
    painter.drawRect(QRectF(274, 300, 26, 96));
    painter.drawEllipse(QRectF(50, 110, 320, 230));
    painter.drawRoundedRect(QRectF(80, 70, 260, 60), 20, 20);
    painter.drawRoundedRect(QRectF(170, 10, 80, 70), 24, 24);
    painter.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock: this arc runs
    // from the top round the left side, the next from the bottom round the right.
    painter.drawArc(QRectF(10, 150, 70, 90), 90 * 16, 180 * 16);
    painter.drawArc(QRectF(340, 150, 70, 90), -90 * 16, 180 * 16);
    painter.setPen(QPen(QColor("#e8c872"), 4));
    painter.drawEllipse(QRectF(150, 170, 120, 120));
    return picture;
}

QPixmap draw_pill()
{
    QPixmap picture = canvas(128, 128);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient's centre lies up and left of the pill's own centre at 64, 64, which puts the
    // highlight there.
    QRadialGradient shine(48, 44, 70);
    shine.setColorAt(0, QColor("#fff7d6"));
    shine.setColorAt(0.5, QColor("#f0c24a"));
    shine.setColorAt(1, QColor("#9a6a1c"));
    painter.setPen(QPen(QColor("#6e4a12"), 3));
    painter.setBrush(shine);
    painter.drawEllipse(QRectF(14, 14, 100, 100));
    return picture;
}

}  // namespace

QPixmap alchemy_stage_art::picture(const QString& name)
{
    const QImage image = ResourceFs::instance().read_image(QString::fromLatin1(FOLDER) + name);
    return image.isNull() ? _drawn(name) : QPixmap::fromImage(image);
}

QPixmap alchemy_stage_art::furnace_icon()
{
    const QImage image = ResourceFs::instance().read_image(QString::fromLatin1(FURNACE_ICON));
    return image.isNull() ? _drawn(QStringLiteral("furnace.png")) : QPixmap::fromImage(image);
}

QPixmap alchemy_stage_art::_drawn(const QString& name)
{
    static QHash<QString, QPixmap> drawn;
    auto found = drawn.find(name);
    if (found != drawn.end()) {
        return found.value();
    }
    QPixmap picture;
    if (name == "altar.png") {
        picture = draw_altar();
    } else if (name == "flame.png") {
        picture = draw_flame();
    } else if (name == "pill.png") {
        picture = draw_pill();
    } else {
        // Any other name gets the furnace, cached under the name asked for.
        picture = draw_furnace();
    }
    drawn.insert(name, picture);
    return picture;
}
