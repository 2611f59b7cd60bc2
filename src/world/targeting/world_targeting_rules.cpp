/*
 * Decides who may be attacked, which body a tap meets, where a target switch goes next, whom a
 * skill takes and where a stick points. The functions work on their arguments and a few fixed
 * limits and keep no state; the one argument changed is the history of next_switch, which its
 * caller must hold between calls. default_target is built from calls to pick, and aim_vector from
 * heading.
 */
#include "world/targeting/world_targeting_rules.h"

#include "client/world_stream/world_entity.h"
#include "core/plane_vector.h"
#include "world/world_units.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace world_targeting_rules {

namespace {

// A target whose edge lies within the reach still counts: bodies are about this wide.
constexpr double PICK_SLACK = 24.0;
constexpr double FAR_REACH = 700.0;
constexpr double FAR_SLACK = 200.0;
constexpr double MIN_HEADING = 0.001;
// Built from two corners, not a corner and a size, so the right edge is 0.78 and the bottom edge
// 0.72.
constexpr QRectF CENTRAL_BOX{QPointF(0.18, 0.18), QPointF(0.78, 0.72)};

}  // namespace

bool hostile(const WorldEntity& entity, bool own, bool players_fightable, const QSet<QString>& party_ids)
{
    if (own || entity.state() == QLatin1StringView("dead") || entity.health_current() <= 0) {
        return false;
    }
    if (entity.kind() == QLatin1StringView("monster")) {
        return true;
    }
    // Kinds other than monster and player, townspeople among them, end up as not hostile.
    return entity.kind() == QLatin1StringView("player") && players_fightable && !party_ids.contains(entity.id());
}

QString nearest_body(const QList<candidate>& bodies, QPointF point, double reach)
{
    QString best;
    // Starting from reach puts the limit and the search into one comparison; on equal distances
    // the earlier body stays.
    double best_distance = reach;
    for (const candidate& body : bodies) {
        const double d = plane_vector::distance(body.position, point);
        if (d < best_distance) {
            best_distance = d;
            best = body.id;
        }
    }
    return best;
}

QStringList switch_order(const QList<candidate>& candidates, QPointF origin, double radius)
{
    QList<std::pair<double, QString>> near;
    for (const candidate& c : candidates) {
        const double d = plane_vector::distance(c.position, origin);
        if (d <= radius) {
            near.append({d, c.id});
        }
    }
    std::sort(near.begin(), near.end());
    QStringList ids;
    for (const auto& entry : std::as_const(near)) {
        ids.append(entry.second);
    }
    return ids;
}

// With order a, b, c and a selected, repeated switches give b, then c. Then all are visited, the
// history is cleared and the walk goes on with a, the nearest that is not selected.
QString next_switch(const QStringList& order, QStringList& history, const QString& selected)
{
    if (!selected.isEmpty() && !history.contains(selected)) {
        // A target selected by other means, such as a tap, counts as visited, so the first switch
        // moves away from it.
        history.append(selected);
    }
    auto fresh = std::find_if(order.cbegin(), order.cend(), [&](const QString& id) { return !history.contains(id); });
    QString choice;
    if (fresh != order.cend()) {
        choice = *fresh;
    } else {
        history.clear();
        auto other = std::find_if(order.cbegin(), order.cend(), [&](const QString& id) { return id != selected; });
        // When the selected target is the only one in order, it is chosen again.
        choice = other != order.cend() ? *other : order.value(0);
    }
    history.append(choice);
    return choice;
}

QString pick(const QList<candidate>& candidates, QPointF origin, QPointF point, double reach)
{
    QString best;
    double best_distance = 0.0;
    for (const candidate& c : candidates) {
        if (plane_vector::distance(c.position, origin) > reach + PICK_SLACK) {
            continue;
        }
        const double d = plane_vector::distance(c.position, point);
        // An empty best means nothing was found yet, so candidates need ids that are not empty.
        if (best.isEmpty() || d < best_distance) {
            best_distance = d;
            best = c.id;
        }
    }
    return best;
}

QString default_target(const QList<candidate>& candidates, const std::optional<candidate>& selected, QPointF origin,
                       double reach, const QString& mode)
{
    const double gap = selected ? plane_vector::distance(selected->position, origin) : 0.0;
    // The far limit is 700 for a reach of 300 and 800 for a reach of 600.
    const double far = std::max(FAR_REACH, reach + FAR_SLACK);
    const QString near_selection = selected && gap <= far ? selected->id : QString();
    if (mode == QLatin1StringView("manual")) {
        return near_selection;
    }
    const auto or_else = [](const QString& first, const QString& second) { return first.isEmpty() ? second : first; };
    const QString in_reach = pick(candidates, origin, origin, reach);
    const QString far_pick = pick(candidates, origin, origin, far);
    if (mode == QLatin1StringView("nearest")) {
        return or_else(in_reach, or_else(near_selection, far_pick));
    }
    const QString in_range = selected && gap <= reach + PICK_SLACK ? selected->id : QString();
    // A selection in range beats a nearer hostile. With reach 300 a selection at 320 is kept over
    // one at 50, since the slack allows 324; at 330 the one at 50 is taken.
    return or_else(in_range, or_else(in_reach, or_else(near_selection, far_pick)));
}

QPointF heading(QPointF offset)
{
    // Drawing multiplies y by PROJECT_Y, so dividing by it here makes the aim follow the stick as
    // seen on screen.
    return {offset.x(), offset.y() / world_units::PROJECT_Y};
}

QPointF aim_vector(QPointF offset, double reach)
{
    const QPointF h = heading(offset);
    const double length = plane_vector::length(h);
    if (length <= MIN_HEADING) {
        return {};
    }
    // The share comes from the raw offset, not the stretched heading. With reach 400, (0.5, 0)
    // gives (200, 0), and pushes longer than 1 stop at the full reach.
    const double share = std::min(1.0, plane_vector::length(offset));
    return h / length * reach * share;
}

std::optional<qsizetype> central_point(const QList<QPointF>& points)
{
    std::optional<qsizetype> best;
    double best_distance = 0.0;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPointF p = points[i];
        if (p.x() < CENTRAL_BOX.left() || p.x() > CENTRAL_BOX.right() || p.y() < CENTRAL_BOX.top() ||
            p.y() > CENTRAL_BOX.bottom()) {
            continue;
        }
        const double d = plane_vector::distance(p, {0.5, 0.5});
        if (!best || d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

}  // namespace world_targeting_rules
