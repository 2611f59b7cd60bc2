/*
 * Turns an exposed area into a pixel ratio and a grid of tiles. The ratio is settled first,
 * because the tile size in content units follows from it: a lower ratio lets one tile span more
 * units. Columns and rows are then cut independently and crossed, top row first.
 */
#include "ui/screens/proxy_picture_plan.h"

#include <algorithm>
#include <cmath>

namespace {

// Cuts [from, to) into pieces whose pictures, each reaching `margin` past its piece but never
// past [low, high), are at most `limit` long.
QList<QPair<int, int>> pieces(int from, int to, int low, int high, int limit, int margin)
{
    // With from 0, to 250, the same bounds, limit 100 and margin 2, the cuts are [0, 98), [98,
    // 194) and [194, 250). The first piece has no margin before it, so it is longer. The max with
    // 1 keeps the loop advancing when the margins use up the limit.
    QList<QPair<int, int>> cut;
    for (int start = from; start < to;) {
        const int before = std::min(margin, start - low);
        int end = to;
        if (std::min(end + margin, high) - (start - before) > limit) {
            end = std::min(to, start + std::max(1, limit - before - margin));
        }
        cut.append({start, end});
        start = end;
    }
    return cut;
}

}  // namespace

proxy_picture_plan proxy_picture_plan::make(const QRect& exposed, const QRect& bounds, qreal wanted_ratio,
                                            QSize visible, int margin)
{
    proxy_picture_plan plan;
    const QRect area = exposed & bounds;
    if (area.isEmpty()) {
        return plan;
    }
    plan.ratio = wanted_ratio;
    if (visible.isEmpty()) {
        plan.tiles = {area};
        return plan;
    }
    const qreal screen = qreal(visible.width()) * visible.height();
    const qreal pixels = qreal(area.width()) * area.height();
    const qreal lowest = pixels <= WHOLE_SCREENS * screen ? 1.0 : 0.0;
    // With 64 screens exposed the root gives sqrt(4 / 64) = 0.25; with 10 screens it gives 0.63,
    // which the floor lifts to 1.
    plan.ratio = std::min(wanted_ratio, std::max(lowest, std::sqrt(SCREENS * screen / pixels)));
    const int width = std::max(1, int(std::floor(visible.width() / plan.ratio)));
    const int height = std::max(1, int(std::floor(visible.height() / plan.ratio)));
    const auto columns = pieces(area.left(), area.right() + 1, bounds.left(), bounds.right() + 1, width, margin);
    const auto rows = pieces(area.top(), area.bottom() + 1, bounds.top(), bounds.bottom() + 1, height, margin);
    for (const auto& [top, bottom] : rows) {
        for (const auto& [left, right] : columns) {
            plan.tiles.append(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
        }
    }
    return plan;
}

QRect proxy_picture_plan::picture_area(const QRect& tile, const QRect& bounds, int margin)
{
    return tile.adjusted(-margin, -margin, margin, margin) & bounds;
}
