#pragma once

class QImage;
class QPainter;
class QPixmap;
class QPointF;
class QTransform;

// Scales at which pictures made in code are rendered once and then copied: the painter's
// scale to device pixels, rounded to steps fine enough that a picture made at the step lands
// within a pixel of its exact size, so it is always copied, never scaled (a scaled draw of a
// large picture is split across Qt's thread pool: the hand-over cost more than the drawing).
namespace device_scale {

// The scale from the painter's logical units to device pixels, and that of a device transform.
double of(const QPainter* painter);
double of(const QTransform& device);
// The scale rounded to a step of 2^(1/256), about 0.3 %.
double stepped(double scale);
// The whole-number step of a scale, for keys of pictures rendered at `stepped(scale)`.
int step_of(double scale);
// Whether a picture rendered for `stepped_scale`, `extent` device pixels at its longest, needs
// scaling when drawn by this painter: copied, it would miss its exact size by more than a
// pixel, or the painter turns it far enough to move a corner by half a pixel, shears, mirrors
// or stretches one way more than the other.
bool needs_smoothing(const QPainter* painter, double stepped_scale, int extent);
bool needs_smoothing(const QTransform& device, double stepped_scale, int extent);
// Sets a world transform under which the painter only translates, by whole device pixels: a
// picture drawn at (0, 0) by its pixel rectangle lands pixel for pixel on the device, its top
// left on the whole pixel nearest `device_point`, whatever lies between the painter and its
// device. Returns the world transform to put back.
QTransform place_on_pixels(QPainter* painter, QPointF device_point);
// Copies a picture's pixels onto the device with its top left at the whole pixel nearest
// `device_point`, unscaled, whatever its device pixel ratio.
void copy(QPainter* painter, QPointF device_point, const QPixmap& picture);
// Draws a picture rendered at the stepped scale (its device pixel ratio) with its top left at
// `at`: copied pixel for pixel when the painter scales by about that much and does not turn,
// which is several times faster than a scaled draw; otherwise scaled, smoothed if `smooth`.
void draw(QPainter* painter, QPointF at, const QPixmap& picture, bool smooth = true);
// Draws a picture scaled by the painter, with its top left at `at` and its size its device
// independent size, smoothed if `smooth`.
void draw_scaled(QPainter* painter, QPointF at, const QPixmap& picture, bool smooth);
// The picture of an image that was painted on, at a device pixel ratio. An image keeps its
// paint engine (the rasterizer's and stroker's buffers: tens of kilobytes after a stroked
// caption) for as long as its pixels live; the picture holds a copy of the pixels alone.
QPixmap picture_of(const QImage& painted, double ratio = 1.0);

}  // namespace device_scale
