#include "world/actors/actor_sprite_cell_cache.h"

#include "world/device_scale.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// More cells than a crowded map shows at once; past it the cache starts over.
constexpr int MOST_CELLS = 4096;
// Turned bodies (a walking sway, a recoil, a fall) are cached per quarter of a degree.
constexpr double TURN_STEPS_PER_DEGREE = 4.0;

struct CellKey {
    qint64 sheet;
    QRect region;
    QRgb tint;  // the factors, in hundredths, as three bytes
    int scale_step;
    bool smooth;
    bool mirrored;
    int turn_step;

    bool operator==(const CellKey& other) const
    {
        return sheet == other.sheet && region == other.region && tint == other.tint && scale_step == other.scale_step &&
               smooth == other.smooth && mirrored == other.mirrored && turn_step == other.turn_step;
    }
};

// A cell as drawn: the part of its picture that holds any ink, where that part's top left lies
// from the cell's top left (device pixels), and the longest side of the whole picture.
struct Cell {
    QPixmap picture;
    QPointF corner;
    int extent = 0;
};

size_t qHash(const CellKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.sheet, key.region.x(), key.region.y(), key.region.width(), key.region.height(),
                      key.tint, key.scale_step, key.smooth, key.mirrored, key.turn_step);
}

QHash<CellKey, Cell>& cells()
{
    static QHash<CellKey, Cell> held;
    return held;
}

int hundredths(double factor)
{
    return std::clamp(int(std::lround(factor * 100.0)), 0, 255);
}

QImage tinted(QImage image, const double tint[3])
{
    if (tint[0] == 1.0 && tint[1] == 1.0 && tint[2] == 1.0) return image;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(row[x]);
            // Premultiplied channels never exceed alpha.
            const auto scale = [&](int channel, double factor) { return std::min(alpha, int(channel * factor + 0.5)); };
            row[x] = qRgba(scale(qRed(row[x]), tint[0]), scale(qGreen(row[x]), tint[1]), scale(qBlue(row[x]), tint[2]),
                           alpha);
        }
    }
    return image;
}

QImage prepared(const QPixmap& sheet, const QRect& region, const double tint[3], bool mirrored)
{
    QImage cell = sheet.copy(region).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (mirrored) cell = cell.mirrored(true, false);
    return tinted(std::move(cell), tint);
}

// The smallest rectangle of an image that holds every pixel not fully clear.
QRect inked_rect(const QImage& image)
{
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int first = 0;
        while (first < image.width() && qAlpha(row[first]) == 0) ++first;
        if (first == image.width()) continue;
        int last = image.width() - 1;
        while (qAlpha(row[last]) == 0) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// A body fills a fifth of its sheet cell or less: the clear rest, copied for every actor of
// every frame, cost more than the body. Only the inked part is kept, with a clear margin of
// two pixels, so a scaled draw blends its edge as it would blend the whole picture's.
Cell trimmed(const QImage& image, double ratio, QPointF corner)
{
    constexpr int MARGIN = 2;
    const int extent = std::max(image.width(), image.height());
    const QRect ink = inked_rect(image);
    if (ink.isEmpty()) {
        return {QPixmap(), corner, extent};
    }
    const QRect kept = ink.adjusted(-MARGIN, -MARGIN, MARGIN, MARGIN) & image.rect();
    QPixmap pixmap = QPixmap::fromImage(image.copy(kept));
    pixmap.setDevicePixelRatio(ratio);
    return {pixmap, corner + QPointF(kept.topLeft()), extent};
}

Cell upright(const QImage& cell, double scale, bool smooth)
{
    const QSize device = (QSizeF(cell.size()) * scale).toSize().expandedTo(QSize(1, 1));
    const QImage scaled =
        cell.scaled(device, Qt::IgnoreAspectRatio, smooth ? Qt::SmoothTransformation : Qt::FastTransformation)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return trimmed(scaled, double(device.width()) / std::max(1, cell.width()), QPointF());
}

Cell turned(const QImage& cell, double scale, int turn_step, bool smooth)
{
    QTransform turn;
    turn.rotate(turn_step / TURN_STEPS_PER_DEGREE);
    turn.scale(scale, scale);
    const QRectF box = turn.mapRect(QRectF(QPointF(), QSizeF(cell.size()))).adjusted(-1, -1, 1, 1);
    QImage image(box.size().toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter into(&image);
    into.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    into.translate(-box.topLeft());
    into.setTransform(turn, true);
    into.drawImage(QPointF(), cell);
    into.end();
    return trimmed(image, 1.0, box.topLeft());
}

// The turn of a painter that scales evenly and turns, in steps; 0 for none, and nullopt
// when it shears or scales unevenly (drawn scaled, not cached).
std::optional<int> turn_step_of(const QTransform& device)
{
    const double scale = std::sqrt(std::abs(device.determinant()));
    if (std::abs(device.m11() - device.m22()) > 1e-3 * scale || std::abs(device.m12() + device.m21()) > 1e-3 * scale) {
        return std::nullopt;
    }
    if (device.m12() == 0.0 && device.m11() > 0.0) {
        return 0;  // upright, as nearly every body stands
    }
    const double degrees = std::atan2(device.m12(), device.m11()) * 180.0 / M_PI;
    return int(std::lround(degrees * TURN_STEPS_PER_DEGREE));
}

}  // namespace

// Every cell is drawn as a copy of a picture made for how the painter stands: a mirrored cell
// for a painter that mirrors (an actor facing the other way), drawn with the mirror undone,
// and a turned one for a body that leans. Drawn turned or scaled, a sprite of a hundred rows
// is split across Qt's thread pool on every frame. Where the painter stands is worked out
// from its transforms, not set on it: a copy changes the painter's transform once and puts it
// back, for every sprite of every frame.
void ActorSpriteCellCache::paint(QPainter* painter, const QTransform& local, const QPixmap& sheet,
                                 const QRectF& region, QPointF at, const double tint[3], bool smooth)
{
    const QRect cell = region.toAlignedRect();
    QTransform placed = local;
    QTransform device = local * painter->deviceTransform();
    const bool mirrored = device.determinant() < 0.0;
    if (mirrored) {
        const QTransform mirror = QTransform::fromScale(-1.0, 1.0);
        placed = mirror * placed;
        device = mirror * device;
        at = QPointF(-at.x() - cell.width(), at.y());
    }
    const double scale = device_scale::stepped(device_scale::of(device));
    const int turn = turn_step_of(device).value_or(0);
    const CellKey key{sheet.cacheKey(),
                      cell,
                      qRgb(hundredths(tint[0]), hundredths(tint[1]), hundredths(tint[2])),
                      device_scale::step_of(scale),
                      smooth,
                      mirrored,
                      turn};
    auto& held = cells();
    auto found = held.find(key);
    if (found == held.end()) {
        if (held.size() >= MOST_CELLS) held.clear();
        const QImage source = prepared(sheet, cell, tint, mirrored);
        found = held.insert(key, turn != 0 ? turned(source, scale, turn, smooth) : upright(source, scale, smooth));
    }
    const Cell& shown = *found;
    if (shown.picture.isNull()) {
        return;
    }
    // Copied where a copy of the whole picture would have been, so the trim moves no pixel.
    const double ratio = shown.picture.devicePixelRatio();
    if (turn != 0 || !device_scale::needs_smoothing(device, ratio, shown.extent)) {
        device_scale::copy(painter, device.map(at) + shown.corner, shown.picture);
        return;
    }
    const QTransform kept = painter->worldTransform();
    painter->setWorldTransform(placed * kept);
    device_scale::draw_scaled(painter, at + shown.corner / ratio, shown.picture, smooth);
    painter->setWorldTransform(kept);
}

int ActorSpriteCellCache::size()
{
    return int(cells().size());
}

qint64 ActorSpriteCellCache::held_pixels()
{
    qint64 pixels = 0;
    for (const Cell& cell : std::as_const(cells())) {
        pixels += qint64(cell.picture.width()) * cell.picture.height();
    }
    return pixels;
}

void ActorSpriteCellCache::clear()
{
    cells().clear();
}
