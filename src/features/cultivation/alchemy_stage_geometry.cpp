/*
 * Works out the stage in steps: the card side comes first from height and width, the furnace size
 * from what the cards leave, and the altar, flame, product card and pill are then set relative to
 * the furnace.
 */
#include "features/cultivation/alchemy_stage_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

QRectF centred(double cx, double cy, double side)
{
    return {cx - side / 2.0, cy - side / 2.0, side, side};
}

}  // namespace

alchemy_stage_geometry alchemy_stage_geometry::compute(QSizeF area)
{
    const double w = area.width();
    const double h = area.height();
    const double m = MARGIN;
    const double g = std::clamp(0.03 * h, 6.0, 18.0);
    // An 800 by 600 stage gives g 18 and (600 - 12 - 36) / 3 - 24 - 4 = 156, below both caps of
    // 160, so three rows with gaps fill 588 and top is 6.
    const double s =
        std::max(40.0, std::floor(std::min((h - 2 * m - 2 * g) / 3.0 - CARD_TAB - 4.0, std::min(0.2 * w, 160.0))));
    const double u = s + CARD_TAB + 4.0;
    const double block = 3 * u + 2 * g;
    const double top = std::max(m, std::round((h - block) / 2.0));
    const double rows[3] = {top, top + u + g, top + 2 * (u + g)};
    // 1.26 and 1.165 are about the height of furnace plus altar and the altar's width, both as
    // multiples of f.
    const double f =
        std::max(40.0, std::min({(h - 2 * m) / 1.26, (w - 2 * m - 2 * s - 2 * CARD_GAP) / 1.165, 3.6 * s}));
    const double group = 2 * s + 2 * CARD_GAP + 1.165 * f;
    const double left = std::max(m, std::round((w - group) / 2.0));
    const double right = w - left - s;

    alchemy_stage_geometry out;
    out.side = s;
    const auto card = [s](double x, double y) { return QRectF(x, y, s, s); };
    out.herb_cards = {card(left, rows[1]), card(left, rows[0]), card(right, rows[0]), card(right, rows[1]),
                      card(left, rows[2])};
    out.info = card(right, rows[2]);

    const double fw = f * 420.0 / 404.0;
    const double aw = 1.12 * fw;
    const double ah = aw * 187.0 / 440.0;
    const double fy = std::round((h - (0.92 * f + 0.68 * ah)) / 2.0);
    const double cx = std::round(w / 2.0);
    const double feet = fy + 0.92 * f;
    out.furnace = QRectF(cx - fw / 2.0, fy, fw, f);
    out.altar = QRectF(cx - aw / 2.0, feet - 0.32 * ah, aw, ah);
    const double flame_w = 0.92 * fw;
    const double flame_h = flame_w * 269.0 / 360.0;
    out.flame = QRectF(cx - flame_w / 2.0, feet - 0.7 * flame_h, flame_w, flame_h);
    // The inner max keeps the upper bound from dropping under 40, as std::clamp needs bounds in
    // order.
    const double p = std::floor(std::clamp(1.05 * s, 40.0, std::max(40.0, 0.5 * fw)));
    out.product = centred(cx, fy + 0.58 * f, p);
    out.pill = centred(cx, fy + 0.06 * f, 0.9 * p);
    return out;
}
