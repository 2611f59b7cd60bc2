/*
 * Works out how far each side of a view must stay clear of notches and system bars. margins_of
 * adds base margins to the result of insets_of, which picks a report (the override, else the
 * screen's geometry) and leaves the arithmetic to insets.
 */
#include "platform/safe_area.h"

#include "platform/platform_info.h"

#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace {

std::optional<safe_area::Report> report_override;

}  // namespace

QMarginsF safe_area::insets(const QSizeF& view_size, const Report& report)
{
    const QRect& safe = report.safe;
    const QRect& window = report.window;
    // Also keeps the ratios below from dividing by zero.
    if (safe.isEmpty() || window.isEmpty() || view_size.isEmpty()) {
        return {};
    }
    const double ratio_x = view_size.width() / window.width();
    const double ratio_y = view_size.height() / window.height();
    // The safe area's position relative to the window.
    const double safe_x = safe.x() - window.x();
    const double safe_y = safe.y() - window.y();
    // For a 1080×2400 window at the origin, a safe area from y 120 with height 2200 and a 540×1200
    // view, the ratio is 0.5: top 60, bottom (2400 - 120 - 2200) × 0.5 = 40. A safe area reaching
    // past the window gives a negative difference, which becomes 0.
    return QMarginsF(std::max(0.0, safe_x * ratio_x), std::max(0.0, safe_y * ratio_y),
                     std::max(0.0, (window.width() - safe_x - safe.width()) * ratio_x),
                     std::max(0.0, (window.height() - safe_y - safe.height()) * ratio_y));
}

QMarginsF safe_area::insets_of(const QSizeF& view_size, const QWindow* window)
{
    // Comes before the override, so a report set by a test has no effect unless the platform also
    // counts as mobile.
    if (!PlatformInfo::is_mobile()) {
        return {};
    }
    const std::optional<Report> report = report_override ? report_override : _platform_report(window);
    return report ? insets(view_size, *report) : QMarginsF();
}

QMargins safe_area::margins_of(const QSizeF& view_size, const QWindow* window, const QMargins& base)
{
    const QMarginsF insets = insets_of(view_size, window);
    return QMargins(qRound(base.left() + insets.left()), qRound(base.top() + insets.top()),
                    qRound(base.right() + insets.right()), qRound(base.bottom() + insets.bottom()));
}

void safe_area::set_report(std::optional<Report> report)
{
    report_override = std::move(report);
}

// The screen's available geometry is what this Qt version reports of the system bars and cut-outs.
std::optional<safe_area::Report> safe_area::_platform_report(const QWindow* window)
{
    if (window == nullptr || window->screen() == nullptr) {
        return std::nullopt;
    }
    return Report{window->screen()->availableGeometry(), window->geometry()};
}
