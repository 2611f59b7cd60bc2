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

// A cell as drawn: its picture, and where the cell's top left lies in a turned picture.
struct Cell {
    QPixmap picture;
    QPointF corner;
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

Cell upright(const QImage& cell, double scale, bool smooth)
{
    const QSize device = (QSizeF(cell.size()) * scale).toSize().expandedTo(QSize(1, 1));
    QPixmap pixmap = QPixmap::fromImage(
        cell.scaled(device, Qt::IgnoreAspectRatio, smooth ? Qt::SmoothTransformation : Qt::FastTransformation));
    pixmap.setDevicePixelRatio(double(device.width()) / std::max(1, cell.width()));
    return {pixmap, QPointF()};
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
    return {QPixmap::fromImage(image), box.topLeft()};
}

// The turn of a painter that scales evenly and turns, in steps; 0 for none, and nullopt
// when it shears or scales unevenly (drawn scaled, not cached).
std::optional<int> turn_step_of(const QTransform& device)
{
    const double scale = std::sqrt(std::abs(device.determinant()));
    if (std::abs(device.m11() - device.m22()) > 1e-3 * scale || std::abs(device.m12() + device.m21()) > 1e-3 * scale) {
        return std::nullopt;
    }
    const double degrees = std::atan2(device.m12(), device.m11()) * 180.0 / M_PI;
    return int(std::lround(degrees * TURN_STEPS_PER_DEGREE));
}

}  // namespace

// Every cell is drawn as a copy of a picture made for how the painter stands: a mirrored cell
// for a painter that mirrors (an actor facing the other way), drawn with the mirror undone,
// and a turned one for a body that leans. Drawn turned or scaled, a sprite of a hundred rows
// is split across Qt's thread pool on every frame.
void ActorSpriteCellCache::paint(QPainter* painter, const QPixmap& sheet, const QRectF& region, QPointF at,
                                 const double tint[3], bool smooth)
{
    const QRect cell = region.toAlignedRect();
    const QTransform kept = painter->worldTransform();
    const bool mirrored = painter->deviceTransform().determinant() < 0.0;
    if (mirrored) {
        painter->scale(-1.0, 1.0);
        at = QPointF(-at.x() - cell.width(), at.y());
    }
    const QTransform device = painter->deviceTransform();
    const double scale = device_scale::stepped(device_scale::of(painter));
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
    if (turn != 0) {
        device_scale::copy(painter, device.map(at) + found->corner, found->picture);
    } else {
        device_scale::draw(painter, at, found->picture, smooth);
    }
    painter->setWorldTransform(kept);
}

int ActorSpriteCellCache::size()
{
    return int(cells().size());
}

void ActorSpriteCellCache::clear()
{
    cells().clear();
}
