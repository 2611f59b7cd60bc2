/*
 * Draws square sheet cells through one process-wide cache of scaled pictures. `paint` reduces the
 * painter's transform to a side in device pixels, rounds it to a step and looks the picture up by
 * sheet, cell and step; only a miss cuts and scales. The byte count belongs to the table, so code
 * that changes one must change the other.
 */
#include "world/effects/effect_frame_cache.h"

#include "world/device_scale.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Side steps of 2^(1/24); past the byte budget the cache starts over.
constexpr double STEPS_PER_DOUBLING = 24.0;
constexpr qint64 MOST_BYTES = qint64(48) << 20;

struct FrameKey {
    qint64 sheet;
    QRect cell;
    int step;

    bool operator==(const FrameKey& other) const
    {
        return sheet == other.sheet && cell == other.cell && step == other.step;
    }
};

size_t qHash(const FrameKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.sheet, key.cell.x(), key.cell.y(), key.cell.width(), key.cell.height(), key.step);
}

struct Held {
    QHash<FrameKey, QPixmap> frames;
    qint64 bytes = 0;
};

Held& held()
{
    static Held cache;
    return cache;
}

QPixmap rendered(const QPixmap& sheet, const QRect& cell, int side)
{
    // The cell is cut out before scaling, so the smooth filter cannot blend in pixels of
    // neighbouring cells.
    const QImage cut = sheet.copy(cell).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return QPixmap::fromImage(cut.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

bool effect_frame_cache::paint(QPainter* painter, const QPixmap& sheet, const QRectF& cell, QPointF centre, double side)
{
    const QTransform device = painter->deviceTransform();
    if (device.type() > QTransform::TxScale || std::abs(device.m11() - device.m22()) > 1e-6 || device.m11() <= 0.0) {
        return false;
    }
    const double pixels = side * device.m11();
    // Less than one device pixel counts as drawn, so the caller adds nothing, and log2 never sees
    // zero.
    if (pixels < 1.0) {
        return true;
    }
    // A side of 100 pixels gives 6.64 * 24 = 159.45, so step 159, and 2^(159/24) makes a picture
    // of 99 pixels.
    const int step = int(std::lround(std::log2(pixels) * STEPS_PER_DOUBLING));
    const int stepped = std::max(1, int(std::lround(std::exp2(step / STEPS_PER_DOUBLING))));
    const FrameKey key{sheet.cacheKey(), cell.toAlignedRect(), step};
    Held& cache = held();
    auto found = cache.frames.find(key);
    if (found == cache.frames.end()) {
        // Checked before the new picture is counted, so the total can pass the budget by one
        // picture.
        if (cache.bytes > MOST_BYTES) clear();
        found = cache.frames.insert(key, rendered(sheet, key.cell, stepped));
        cache.bytes += qint64(stepped) * stepped * 4;
    }
    const QPointF at = device.map(centre) - QPointF(stepped / 2.0, stepped / 2.0);
    device_scale::copy(painter, at, *found);
    return true;
}

int effect_frame_cache::size()
{
    return int(held().frames.size());
}

void effect_frame_cache::clear()
{
    held().frames.clear();
    held().bytes = 0;
}
