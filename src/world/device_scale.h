#pragma once

class QPainter;

// Scales at which pictures made in code are rendered once and then copied: the painter's
// scale to device pixels, rounded to steps so a smoothly changing zoom renders them again
// only now and then (the small remaining mismatch is smoothed when drawn).
namespace device_scale {

// The scale from the painter's logical units to device pixels.
double of(const QPainter* painter);
// The scale rounded to a step of 2^(1/8).
double stepped(double scale);
// Whether a picture rendered at the stepped scale needs smoothing when drawn by this painter:
// its scale is another, or it turns or shears.
bool needs_smoothing(const QPainter* painter, double stepped_scale);

}  // namespace device_scale
