/*
 * Draws a map's portals and the plates over portals and townspeople, and turns taps and walking
 * into portal_requested and npc_activated. setup replaces the old map's data and, if the map is
 * active, connects the frame clock. A tap on a target close by acts at once; one farther off
 * leaves a single pending portal or townsperson and starts a walk through mover. track gets the
 * own position on each frame, completes the pending goal on arrival, fires portals that are merely
 * walked into, and drops goals that took too long.
 */
#include "world/town/town_hotspots.h"

#include "core/colour_shade.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/monotonic_clock.h"
#include "core/plane_vector.h"
#include "world/town/town_plate.h"
#include "world/world_units.h"

#include <QPainter>
#include <cmath>
#include <numbers>

namespace {

constexpr double TURN = 2 * std::numbers::pi;
constexpr double PLATE_GAP = 6;
constexpr double TITLE_GAP = 2;
constexpr int PORTAL_PLATE_SIZE = 18;
constexpr int TITLE_PLATE_SIZE = 13;
constexpr int NAME_PLATE_SIZE = 17;

}  // namespace

town_hotspots::town_hotspots(FrameClock& clock, MonotonicClock& time, QGraphicsItem* parent)
    : QGraphicsObject(parent), _clock(clock), _time(time), _plates(new town_plate_layer)
{
    setObjectName("TownHotspots");
    // Presses pass through to whatever lies below; taps reach this item through handle_click
    // instead.
    setAcceptedMouseButtons(Qt::NoButton);
}

// The plate layer belongs to the scene once added there; until then it is ours.
town_hotspots::~town_hotspots()
{
    if (_plates && !_plates->scene()) {
        delete _plates;
    }
}

void town_hotspots::setup(const QJsonObject& map, const QList<TownNpc>& npcs)
{
    // Clearing also drops the old frame connection; without that, a second setup would run
    // _on_frame twice per frame.
    clear();
    // Must be set before _read_portals, which compares it with HOME_MAP.
    _map_id = json::text(map, "id");
    for (const QJsonValue& value : json::array(map, "obstacles")) {
        const QJsonObject obstacle = value.toObject();
        _obstacles.append(QRectF(json::number(obstacle, "x"), json::number(obstacle, "y"), json::number(obstacle, "w"),
                                 json::number(obstacle, "h")));
    }
    _map_size = QSizeF(json::number(map, "width"), json::number(map, "height"));
    // clear() leaves _safe alone, so the tip is requested on going from an unsafe map to a safe
    // one, but not between two safe maps.
    const bool was_safe = std::exchange(_safe, json::boolean(map, "safe"));
    if (_safe && !was_safe) {
        Q_EMIT tip_requested(SAFE_ZONE_TIP);
    }
    _read_portals(json::array(map, "portals"));
    _npcs = npcs;
    if (!active()) {
        return;
    }
    _add_plates();
    _frame_connection = connect(&_clock, &FrameClock::frame, this, &town_hotspots::_on_frame);
    update();
}

void town_hotspots::_read_portals(const QJsonArray& entries)
{
    QRectF bounds;
    for (const QJsonValue& value : entries) {
        if (!value.isObject()) {
            continue;
        }
        const QJsonObject entry = value.toObject();
        const QJsonObject position = json::object(entry, "position");
        Portal portal;
        portal.id = json::to_text(entry.value("id"));
        portal.name = json::text(entry, "name");
        portal.center = QPointF(json::number(position, "x"), json::number(position, "y"));
        // Entries without a radius get the default, and small ones are raised to the minimum.
        portal.radius = std::max(MIN_PORTAL_RADIUS, json::number(entry, "radius", DEFAULT_PORTAL_RADIUS));
        portal.to = json::text(entry, "to");
        // Only a portal that leads home from some other map is an exit, and it shows the home
        // label instead of its own name.
        portal.exit = portal.to == QLatin1String(HOME_MAP) && _map_id != QLatin1String(HOME_MAP);
        portal.label = portal.exit ? QString(HOME_LABEL) : portal.name;
        _portals.append(portal);
        const QPointF drawn = world_units::project(portal.center);
        // The extra 2 covers the outer half of the ring's pen, which is 3 wide and so reaches 1.5
        // past the radius.
        const double r = portal.radius + 2;
        bounds |= QRectF(drawn.x() - r, drawn.y() - r * world_units::PROJECT_Y, 2 * r, 2 * r * world_units::PROJECT_Y);
    }
    prepareGeometryChange();
    _bounds = bounds;
}

void town_hotspots::_add_plates()
{
    for (const Portal& portal : std::as_const(_portals)) {
        auto* plate =
            new town_plate(portal.label, PORTAL_PLATE_SIZE, colour_shade::lightened(portal.color(), 0.35), _plates);
        const QPointF drawn = world_units::project(portal.center);
        // The ring is drawn squashed, so its top lies only PROJECT_Y times the radius above the
        // centre.
        const double ring_top = drawn.y() - world_units::PROJECT_Y * portal.radius;
        plate->setPos(drawn.x(), ring_top - PLATE_GAP);
    }
    for (const TownNpc& npc : std::as_const(_npcs)) {
        const QPointF top(npc.bounds.center().x(), npc.bounds.top());
        auto* title = new town_plate(npc.title(), TITLE_PLATE_SIZE, QColor("#e6cf98"), _plates);
        title->setPos(top.x(), top.y() - TITLE_GAP);
        title->setVisible(!npc.title().isEmpty());
        auto* name = new town_plate(npc.name(), NAME_PLATE_SIZE, QColor("#fff6dc"), _plates);
        // The title's height is left free even when the title is empty and hidden, so names sit
        // equally high above all townspeople.
        name->setPos(top.x(), top.y() - town_plate::height_of(TITLE_PLATE_SIZE));
    }
}

void town_hotspots::clear()
{
    _portals.clear();
    _npcs.clear();
    _obstacles.clear();
    _map_size = {};
    // Armed flags and pending goals refer to the old map's portals and townspeople; a portal on
    // the new map with the same id would inherit them.
    _armed.clear();
    _pending_portal.clear();
    _pending_npc.reset();
    // Far in the past, so that a trigger on the old map does not hold back the first one on the
    // new map.
    _last_trigger_ms = -100000;
    _map_id.clear();
    // Only the plates go; the layer that holds them is used again for the next map.
    qDeleteAll(_plates->childItems());
    disconnect(_frame_connection);
    _frame_connection = {};
    prepareGeometryChange();
    _bounds = {};
    update();
}

void town_hotspots::_on_frame(double seconds)
{
    if (!_portals.isEmpty()) {
        _phase = std::fmod(_phase + seconds, TURN);
        update();
    }
    if (own_position) {
        track(own_position(), _time.now_ms());
    }
}

// One start time serves both kinds of goal, and both are cleared together, since at most one of
// them is pending.
void town_hotspots::_expire_pending(double now_ms)
{
    if (now_ms - _pending_since_ms <= PENDING_TIMEOUT_MS) {
        return;
    }
    _pending_portal.clear();
    _pending_npc.reset();
}

// A portal fires on entering, not on standing inside: a position outside arms it and firing
// disarms it. A character who appears inside a portal must therefore step out and come back,
// unless the portal was tapped, because a pending portal fires without being armed.
void town_hotspots::track(std::optional<QPointF> position, double now_ms)
{
    if (!position) {
        return;
    }
    if (!_pending_portal.isEmpty()) {
        // Runs before the loop, so a tap that has timed out no longer fires its portal; an armed
        // portal still fires.
        _expire_pending(now_ms);
    }
    for (const Portal& portal : std::as_const(_portals)) {
        if (plane_vector::distance(*position, portal.center) > portal.radius) {
            _armed[portal.id] = true;
            continue;
        }
        // During the cooldown the portal stays armed or pending and is tried again on the next
        // frame.
        if ((_armed.value(portal.id) || portal.id == _pending_portal) && _cooled_down(now_ms)) {
            _fire(portal, now_ms);
        }
    }
    if (_pending_npc) {
        _expire_pending(now_ms);
    }
    if (_pending_npc && plane_vector::distance(*position, _pending_npc->logical) <= NPC_TALK_DISTANCE) {
        // The goal is emptied before the signal goes out, so a slot that looks at this object or
        // starts a new approach does not meet the old one.
        const TownNpc npc = *std::exchange(_pending_npc, std::nullopt);
        Q_EMIT npc_activated(npc);
    }
}

// Disarming and starting the cooldown here keep the portal from firing again on the next frame,
// while the character still stands inside.
void town_hotspots::_fire(const Portal& portal, double now_ms)
{
    _armed[portal.id] = false;
    _last_trigger_ms = now_ms;
    _pending_portal.clear();
    Q_EMIT portal_requested(portal.id);
}

// Townspeople are tried before portals, so they win where the two overlap. True means the tap was
// taken; a tap that meets neither cancels the pending goal and returns false, leaving the tap to
// the caller.
bool town_hotspots::handle_click(QPointF point, std::optional<QPointF> own, std::optional<double> now_ms)
{
    const double now = now_ms.value_or(_time.now_ms());
    if (const std::optional<TownNpc> npc = pick_npc(point)) {
        approach(*npc, own, now);
        return true;
    }
    if (const std::optional<Portal> portal = pick_portal(point)) {
        _pending_npc.reset();
        if (own && plane_vector::distance(*own, portal->center) <= portal->radius + CLICK_DIRECT_REACH) {
            // During the cooldown nothing fires, but the tap still counts as taken.
            if (_cooled_down(now)) {
                _fire(*portal, now);
            }
            return true;
        }
        _pending_portal = portal->id;
        _pending_since_ms = now;
        if (mover) {
            mover(portal->center);
        }
        return true;
    }
    cancel_pending();
    return false;
}

// Replaces any pending portal. Without an own position the distance is unknown, so the goal stays
// pending until track is given one.
void town_hotspots::approach(const TownNpc& npc, std::optional<QPointF> own, std::optional<double> now_ms)
{
    _pending_portal.clear();
    if (own && plane_vector::distance(*own, npc.logical) <= NPC_TALK_DISTANCE) {
        _pending_npc.reset();
        Q_EMIT npc_activated(npc);
        return;
    }
    _pending_npc = npc;
    _pending_since_ms = now_ms.value_or(_time.now_ms());
    // A map without hotspots of its own follows the walk too, for the townsperson's arrival.
    if (!_frame_connection) {
        _frame_connection = connect(&_clock, &FrameClock::frame, this, &town_hotspots::_on_frame);
    }
    if (mover) {
        mover(approach_point(npc.logical));
    }
}

void town_hotspots::cancel_pending()
{
    _pending_portal.clear();
    _pending_npc.reset();
}

std::optional<TownNpc> town_hotspots::pick_npc(QPointF view_point) const
{
    const QPointF tap = world_units::unproject(view_point);
    std::optional<TownNpc> best;
    double best_distance = 0;
    for (const TownNpc& npc : _npcs) {
        const double d = plane_vector::distance(npc.logical, tap);
        // A tap hits on the ground near the feet, in logical units, or on the drawn figure, in
        // view units. Among several hits the smallest ground distance decides, even if another
        // figure was tapped directly.
        if ((d <= NPC_PICK_RADIUS || npc.bounds.contains(view_point)) && (!best || d < best_distance)) {
            best = npc;
            best_distance = d;
        }
    }
    return best;
}

std::optional<town_hotspots::Portal> town_hotspots::pick_portal(QPointF view_point) const
{
    const QPointF tap = world_units::unproject(view_point);
    // Where tap areas overlap, the first portal in the map's order is taken, not the nearest.
    for (const Portal& portal : _portals) {
        if (plane_vector::distance(portal.center, tap) <= portal.radius + CLICK_PORTAL_MARGIN) {
            return portal;
        }
    }
    return std::nullopt;
}

bool town_hotspots::walkable(QPointF p) const
{
    const double m = ACTOR_RADIUS;
    // Without a map width, as after clear(), the border test is off and only obstacles block.
    if (_map_size.width() > 0 &&
        (p.x() < m || p.y() < m || p.x() > _map_size.width() - m || p.y() > _map_size.height() - m)) {
        return false;
    }
    for (const QRectF& obstacle : _obstacles) {
        // Each obstacle is grown by the actor's radius on all sides, and its grown edge still
        // blocks.
        if (p.x() >= obstacle.left() - m && p.x() <= obstacle.right() + m && p.y() >= obstacle.top() - m &&
            p.y() <= obstacle.bottom() + m) {
            return false;
        }
    }
    return true;
}

// Down (toward the viewer) first, so the character comes to stand in front of the NPC.
QPointF town_hotspots::approach_point(QPointF q) const
{
    // Gives the diagonals length 1, so the eight points tried for one reach lie equally far from
    // the townsperson.
    const double d = std::numbers::sqrt2 / 2;
    static const QPointF directions[] = {{0, 1}, {-d, d}, {d, d}, {-1, 0}, {1, 0}, {-d, -d}, {d, -d}, {0, -1}};
    for (const double reach : APPROACH_REACHES) {
        for (const QPointF& direction : directions) {
            const QPointF candidate = q + direction * reach;
            // The centre of the grid cell that holds the point must be free too. If cells were 20
            // wide, x 47 would lie in the cell from 40 to 60, and 50 would be tested with it.
            const QPointF cell((std::floor(candidate.x() / CELL_SIZE) + 0.5) * CELL_SIZE,
                               (std::floor(candidate.y() / CELL_SIZE) + 0.5) * CELL_SIZE);
            if (walkable(candidate) && walkable(cell)) {
                return candidate;
            }
        }
    }
    // With no free point at any reach, the walk heads for the townsperson's own position.
    return q;
}

void town_hotspots::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Runs between 0 and 1, which moves the fill's alpha from 0.1 to 0.18, the outer ring's from
    // 0.55 to 0.9 and the inner ring's size from 0.62 to 0.72 of the radius.
    const double breath = 0.5 + 0.5 * std::sin(2.4 * _phase);
    const auto ring = [painter](double radius, int segments) {
        QPolygonF polygon;
        // The last step repeats the first point, which closes the polyline.
        for (int i = 0; i <= segments; ++i) {
            const double angle = TURN * i / segments;
            polygon << QPointF(radius * std::cos(angle), radius * std::sin(angle));
        }
        painter->drawPolyline(polygon);
    };
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    for (const Portal& portal : std::as_const(_portals)) {
        QColor color = portal.color();
        painter->save();
        painter->translate(world_units::project(portal.center));
        // Squashes the circles onto the ground, pen widths included; the inner save and restore
        // keep this from adding up over the portals.
        painter->scale(1.0, world_units::PROJECT_Y);
        color.setAlphaF(float(0.1 + 0.08 * breath));
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        painter->drawEllipse(QPointF(), portal.radius, portal.radius);
        painter->setBrush(Qt::NoBrush);
        color.setAlphaF(float(0.55 + 0.35 * breath));
        painter->setPen(QPen(color, 3));
        ring(portal.radius, 56);
        color.setAlphaF(0.35f);
        painter->setPen(QPen(color, 1.5));
        ring((0.62 + 0.1 * breath) * portal.radius, 48);
        painter->restore();
    }
    painter->restore();
}
