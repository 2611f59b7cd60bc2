#include "world/device_scale.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace device_scale {

double of(const QPainter* painter)
{
    return of(painter->deviceTransform());
}

double of(const QTransform& device)
{
    return std::sqrt(std::abs(device.m11() * device.m22() - device.m12() * device.m21()));
}

namespace {
constexpr double STEPS_PER_DOUBLING = 256.0;
// The raster engine splits a blit or fill of (rows + 32) / 64 > 1 segments, 96 rows or more,
// across Qt's thread pool; a band of this many rows stays on the painting thread, and most
// sprites fit in one.
constexpr int BAND_ROWS = 95;
}

int step_of(double scale)
{
    return int(std::lround(std::log2(std::max(scale, 0.05)) * STEPS_PER_DOUBLING));
}

double stepped(double scale)
{
    // Asked for every actor of every frame, nearly always with the scale asked before.
    thread_local double asked = std::numeric_limits<double>::quiet_NaN();
    thread_local double answer = 1.0;
    if (scale != asked) {
        answer = std::exp2(step_of(scale) / STEPS_PER_DOUBLING);
        asked = scale;
    }
    return answer;
}

bool needs_smoothing(const QPainter* painter, double stepped_scale, int extent)
{
    return needs_smoothing(painter->deviceTransform(), stepped_scale, extent);
}

bool needs_smoothing(const QTransform& t, double stepped_scale, int extent)
{
    const double scale = of(t);
    const int longest = std::max(extent, 1);
    // A lean too slight to move a corner of the picture by half a pixel is drawn as none: a
    // body swaying by a tenth of a degree would otherwise take the turned road every frame.
    const bool turns =
        t.type() > QTransform::TxRotate || std::max(std::abs(t.m12()), std::abs(t.m21())) / scale * longest > 0.5;
    return turns || std::abs(t.m11() - t.m22()) > 1e-3 * scale || std::abs(scale / stepped_scale - 1.0) * longest > 1.0;
}

namespace {

// The world transform under which the painter's coordinates are device pixels.
QTransform device_pixels(const QPainter* painter)
{
    return (painter->worldTransform().inverted() * painter->deviceTransform()).inverted();
}

}  // namespace

QTransform place_on_pixels(QPainter* painter, QPointF device_point)
{
    const QTransform world = painter->worldTransform();
    const QPointF corner(std::round(device_point.x()), std::round(device_point.y()));
    painter->setWorldTransform(QTransform::fromTranslate(corner.x(), corner.y()) * device_pixels(painter));
    return world;
}

void copy(QPainter* painter, QPointF device_point, const QPixmap& picture)
{
    const QTransform kept = place_on_pixels(painter, device_point);
    // By its pixel rectangle under a bare translation: the raster engine blits it. Drawn by
    // its scaled size under a scaling transform, the same picture would go down the engine's
    // smooth-scaling road even where the scale cancels out. The raster engine hands a blit
    // of 96 rows or more to Qt's thread pool in pieces; for pictures of a sprite's size the
    // hand-over and the wait cost more than the blending, so taller ones are copied in bands
    // it blends on this thread.
    for (int top = 0; top < picture.height(); top += BAND_ROWS) {
        const QRectF band(0, top, picture.width(), std::min(BAND_ROWS, picture.height() - top));
        painter->drawPixmap(band, picture, band);
    }
    painter->setWorldTransform(kept);
}

namespace {

void draw_in_bands(QPainter* painter, const QRectF& area, const std::function<void()>& drawing)
{
    // A scaled, stretched or turned picture is filled row by row, and the raster engine hands a
    // fill of 96 rows or more to Qt's thread pool in pieces: for a sprite the hand-over
    // and the wait cost more than the filling. Clipped to bands of fewer device rows, each fill
    // stays here. The clip is set in device pixels, so it stays a rectangle under any turn, and
    // the bands meet on whole rows: no row is drawn twice or left out.
    const QRectF on_device = painter->deviceTransform().mapRect(area);
    if (on_device.height() <= BAND_ROWS) {
        drawing();
        return;
    }
    const QTransform world = painter->worldTransform();
    const QTransform in_pixels = device_pixels(painter);
    // A pixel wider on each side than the picture: only the rows are cut.
    const double left = std::floor(on_device.left()) - 1;
    const double width = std::ceil(on_device.width()) + 2;
    const double bottom = std::ceil(on_device.bottom());
    for (double top = std::floor(on_device.top()); top < bottom; top += BAND_ROWS) {
        painter->save();
        painter->setWorldTransform(in_pixels);
        painter->setClipRect(QRectF(left, top, width, std::min<double>(BAND_ROWS, bottom - top)), Qt::IntersectClip);
        painter->setWorldTransform(world);
        drawing();
        painter->restore();
    }
}

}  // namespace

void draw(QPainter* painter, QPointF at, const QPixmap& picture, bool smooth)
{
    const double ratio = picture.devicePixelRatio();
    if (!needs_smoothing(painter, ratio, std::max(picture.width(), picture.height()))) {
        copy(painter, painter->deviceTransform().map(at), picture);
        return;
    }
    draw_scaled(painter, at, picture, smooth);
}

void draw_scaled(QPainter* painter, QPointF at, const QPixmap& picture, bool smooth)
{
    const bool was_smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    const bool was_antialiased = painter->testRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    // The picture's own pixels are smoothed; an antialiased edge of its rectangle (a hint the
    // world's items leave set for one another) would only blend its clear margin, and would
    // triple a band's spans, which sends the fill to Qt's thread pool after all.
    painter->setRenderHint(QPainter::Antialiasing, false);
    draw_in_bands(painter, QRectF(at, picture.deviceIndependentSize()), [&] { painter->drawPixmap(at, picture); });
    painter->setRenderHint(QPainter::Antialiasing, was_antialiased);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, was_smooth);
}

QPixmap picture_of(const QImage& painted, double ratio)
{
    QPixmap picture = QPixmap::fromImage(painted.copy());
    picture.setDevicePixelRatio(ratio);
    return picture;
}

}  // namespace device_scale
