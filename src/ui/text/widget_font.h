#pragma once

class QWidget;

// The one way a control's text takes a size in pixels of the 720-wide view (point sizes would
// follow the screen's density instead).
void set_pixel_size(QWidget* control, int size);
