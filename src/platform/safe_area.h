#pragma once

#include <QMargins>
#include <QMarginsF>
#include <QRect>
#include <QSizeF>
#include <optional>

class QWindow;

// The part of the window outside the display's safe area (notches, rounded corners, system
// bars), per side, in the layout units of a view. Only phone builds have one; elsewhere the
// insets are zero. Tests set the reported areas instead of the platform.
class safe_area {
public:
    // What the display reports, in window-system coordinates.
    struct Report {
        QRect safe;    // the display's safe area
        QRect window;  // the window
    };

    // Insets for a view of `view_size` laid out in a window described by `report`: each side
    // scaled by view size ÷ window size on its axis, never below 0. Zero when either area
    // has no size.
    static QMarginsF insets(const QSizeF& view_size, const Report& report);
    // The insets of a view of `view_size` in `window` on this platform (zero off Android and iOS).
    static QMarginsF insets_of(const QSizeF& view_size, const QWindow* window);
    // The margins of an entry screen: `base` plus the insets of insets_of, each side rounded to
    // the nearest whole number.
    static QMargins margins_of(const QSizeF& view_size, const QWindow* window, const QMargins& base);

    // Test override of what the display reports; nullopt returns to the platform.
    static void set_report(std::optional<Report> report);

    safe_area() = delete;

private:
    static std::optional<Report> _platform_report(const QWindow* window);
};
