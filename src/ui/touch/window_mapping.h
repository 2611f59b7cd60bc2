#pragma once

#include <QTransform>

class QObject;
class QWidget;
class QWindow;

// Where a control stands on its window, also when it is drawn inside scaled holders
// (`scaled_widget_host`): input read at the window is taken into a control's own space through
// every holder's scale, and a control's own points are taken back out. Functions only.
class window_mapping {
public:
    // The transform from the control's coordinates to those of the window it is shown in;
    // `window` receives that window (nullptr when the control is in none).
    static QTransform to_window(const QWidget* control, QWindow** window = nullptr);
    // The viewport of the holder that draws `content` (a top-level control embedded in a
    // holder), or nullptr.
    static QWidget* holder_of(const QWidget* content);
    // The control and every holder it is drawn in are shown.
    static bool on_screen(const QWidget* control);
    // `object` is `root` or lies inside it, also through holders.
    static bool is_inside(const QObject* object, const QObject* root);

    window_mapping() = delete;
};
