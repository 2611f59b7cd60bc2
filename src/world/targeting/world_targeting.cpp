/*
 * Turns taps, stick offsets and frame ticks into selections, combat commands and the placement of
 * two scene items, the aim preview and the guide ring. Candidates are gathered from the view's
 * actors, in view units for taps and in logical units for switching and aiming, and the rules
 * namespace picks among them. The choice goes back out through the view and its stream. Showing an
 * aim places the preview once; advance must then run each frame to keep it on the own character.
 */
#include "world/targeting/world_targeting.h"

#include "client/world_stream/game_world_stream.h"
#include "core/json_helpers.h"
#include "core/monotonic_clock.h"
#include "data/arena_phase.h"
#include "world/actors/game_world_actor.h"
#include "world/game_world_presenter.h"
#include "world/targeting/guide_ring.h"
#include "world/targeting/skill_aim_indicator.h"
#include "world/world_units.h"

#include <QGraphicsScene>
#include <QHash>
#include <algorithm>
#include <cmath>

namespace rules = world_targeting_rules;

namespace {

// Undoes the drawing projection of the actor's position, because ranges and stick aims are
// measured in logical units.
QPointF logical_of(const GameWorldActor* actor)
{
    return GameWorldActor::unproject(actor->pos());
}

// Both tests must pass, so an actor with no health left is out even while its state does not yet
// read dead.
bool alive(const GameWorldActor* actor)
{
    return actor->data.state() != QLatin1StringView("dead") && actor->data.health_current() > 0;
}

bool townsperson(const GameWorldActor* actor)
{
    return actor->data.kind() == QLatin1StringView("npc");
}

// The server's townsperson as the NPC dialog reads one: its name, and the title, feature and
// line when the entity carries them.
TownNpc town_npc_of(const GameWorldActor* actor)
{
    TownNpc npc;
    npc.record = {{"id", actor->data.id()}, {"name", actor->data.name()}};
    for (const char* key : {"title", "feature", "line"}) {
        const QJsonValue value = actor->data.value(QLatin1String(key));
        if (value.isString()) {
            npc.record.insert(QLatin1String(key), value);
        }
    }
    npc.foot = actor->pos();
    npc.bounds = actor->mapRectToScene(actor->boundingRect());
    npc.logical = logical_of(actor);
    return npc;
}

}  // namespace

WorldTargeting::WorldTargeting(GameWorldPresenter& view, MonotonicClock& time)
    : _view(view), _time(time), _indicator(new skill_aim_indicator), _ring(new guide_ring)
{
    // Above the ground and the map's props; the view orders them among its other layers.
    _indicator->setZValue(1);
    _ring->setZValue(1);
}

void WorldTargeting::move_player_to(QPointF normalised)
{
    const QSizeF size = _view.contentsRect().size();
    // The tap comes as a share of the view, so it is scaled to pixels and then taken back through
    // the viewport transform. On a 1000 by 500 view (0.5, 0.5) is pixel (500, 250) before the
    // inverse.
    const QPointF map_point = _view.viewportTransform().inverted().map(
        QPointF(normalised.x() * size.width(), normalised.y() * size.height()));
    if (hotspot_click && hotspot_click(map_point, _view._own_logical())) {
        return;
    }
    QList<rules::candidate> bodies;
    const GameWorldActor* own = _view.own_actor();
    QHash<QString, const GameWorldActor*> townsfolk;
    for (const GameWorldActor* actor : _view.actor_order()) {
        // Townspeople stay tappable whatever their state or health says; other actors must be
        // alive.
        if (actor != own && (alive(actor) || townsperson(actor))) {
            bodies.append({actor->data.id(), actor->pos() - QPointF(0, BODY_HEIGHT)});
        }
        if (townsperson(actor)) {
            townsfolk.insert(actor->data.id(), actor);
        }
    }
    if (const QString id = rules::nearest_body(bodies, map_point, TAP_REACH); !id.isEmpty()) {
        if (const GameWorldActor* npc = townsfolk.value(id); npc != nullptr && npc_approach) {
            _view._select_entity({});
            npc_approach(town_npc_of(npc), _view._own_logical());
            return;
        }
        _view._select_entity(id);
        _view.stream->combat_command("attack", id);
        return;
    }
    // A tap that met no body drops the selection and becomes a walk, with the point converted from
    // view to logical units.
    _view._select_entity({});
    _view._walk_to(world_units::unproject(map_point));
}

// An empty result means there is no own character or no hostile within SWITCH_RADIUS; selection
// and history are then left as they were.
QString WorldTargeting::switch_target()
{
    const GameWorldActor* own = _view.own_actor();
    if (!own) {
        return {};
    }
    const QStringList order = rules::switch_order(_hostile_candidates(), logical_of(own), SWITCH_RADIUS);
    if (order.isEmpty()) {
        return {};
    }
    const double now = _time.now_ms();
    // A pause longer than SWITCH_RESET starts the walk over. Switches at 1000 and 3400 are 2400
    // apart and belong to one walk; another at 6000 comes 2600 later and begins with an empty
    // history.
    if (now - _last_switch > SWITCH_RESET) {
        _history.clear();
    }
    _last_switch = now;
    const QString choice = rules::next_switch(order, _history, _view.selected());
    if (choice == _view.selected()) {
        _view._select_entity({});  // selecting it again then counts as a change and flashes
    }
    _view._select_entity(choice);
    _view.hold_server_target();
    _view.stream->select_target(choice);
    return choice;
}

// The selected id is sent only while the stream still holds that entity with health left.
// Otherwise the attack goes out with an empty id.
void WorldTargeting::attack_selected()
{
    const QString& selected = _view.selected();
    const auto entity = _view.stream->entities().constFind(selected);
    const bool living = entity != _view.stream->entities().cend() && entity->health_current() > 0;
    _view.stream->combat_command("attack", living ? selected : QString());
}

// Only a directed aim fills _aim_target. Without one the preview still marks the default target
// for the mode, but skill_aim_target() stays empty.
void WorldTargeting::show_skill_aim(const QJsonObject& skill, QPointF offset, bool aiming, const QString& mode,
                                    bool cancel)
{
    const GameWorldActor* own = _view.own_actor();
    if (!own || skill.isEmpty()) {
        clear_skill_aim();
        return;
    }
    const QPointF origin = logical_of(own);
    const double reach = std::max(0.0, json::number(skill, "range"));  // as the preview reads it
    const QPointF aim = rules::aim_vector(offset, reach);
    // The dead zone is measured on the raw offset, before heading stretches its y, so it is a
    // circle on the stick: a push of 0.2 in any direction is undirected, one of 0.3 is directed.
    const bool directed = aiming && std::hypot(offset.x(), offset.y()) >= AIM_DEAD_ZONE;
    _aim_target = directed ? _pick_aim_target(origin, origin + aim, reach) : QString();
    const QString shown = directed ? _aim_target : _default_aim_target(origin, reach, mode);
    std::optional<QPointF> target_offset;
    if (const GameWorldActor* target = _view.actors().value(shown)) {
        target_offset = logical_of(target) - origin;
    }
    _indicator->setPos(own->pos());
    _indicator->show_state(skill, directed, directed ? aim : QPointF(), target_offset, cancel);
}

// Only the direction of the offset counts, not how far the stick is pushed: the heading is
// normalised and stretched to the preview's range, so (0.5, 0) shows as (200, 0). An offset too
// short to normalise clears the preview.
void WorldTargeting::show_dodge_aim(QPointF offset, bool cancel)
{
    const GameWorldActor* own = _view.own_actor();
    const QPointF heading = rules::heading(offset);
    const double length = std::hypot(heading.x(), heading.y());
    if (!own || length <= 0.001) {
        clear_skill_aim();
        return;
    }
    // A dodge takes no target, so an id left by an earlier skill aim must not stay readable.
    _aim_target.clear();
    _indicator->setPos(own->pos());
    const double reach = json::number(DODGE_PREVIEW, "range");
    _indicator->show_state(DODGE_PREVIEW, true, heading / length * reach, std::nullopt, cancel);
}

void WorldTargeting::clear_skill_aim()
{
    _aim_target.clear();
    _indicator->clear();
}

void WorldTargeting::set_guide_ring(bool enabled)
{
    _ring_wanted = enabled;
    _place_ring();
}

// The result is a share of the view, not pixels. (-1, -1) stands for no guide target or a view
// without size, so callers must check for it.
QPointF WorldTargeting::guide_screen_position() const
{
    const QJsonValue guide = _view.stream->map_data().value("guide_target");
    if (!guide.isObject()) {
        return {-1, -1};
    }
    const QJsonObject point = guide.toObject();
    return _to_screen(world_units::project({json::number(point, "x"), json::number(point, "y")}));
}

QRectF WorldTargeting::guide_monster_region() const
{
    QList<QPointF> points;
    QList<QPointF> bodies;
    for (const GameWorldActor* actor : _view.actor_order()) {
        if (actor->data.kind() == QLatin1StringView("monster") && actor->data.health_current() > 0) {
            bodies.append(actor->pos() - QPointF(0, BODY_HEIGHT));
            points.append(_to_screen(bodies.last()));
        }
    }
    const std::optional<qsizetype> chosen = rules::central_point(points);
    if (!chosen) {
        return {};
    }
    // The size cannot be empty here: _to_screen would have answered (-1, -1) for each monster,
    // which lies outside the central box, and nothing would have been chosen.
    const QSizeF size = _view.contentsRect().size();
    const double side = GUIDE_MARK * _view.camera().zoom;
    // Width and height are divided separately, so the mark is square in pixels but not in shares.
    // At zoom 1 on a 1200 by 600 view it is 0.05 wide and 0.1 high.
    const QSizeF normalised_side(side / size.width(), side / size.height());
    return {points[*chosen] - QPointF(normalised_side.width(), normalised_side.height()) / 2, normalised_side};
}

void WorldTargeting::advance(double seconds)
{
    if (_indicator->isVisible()) {
        if (const GameWorldActor* own = _view.own_actor()) {
            _indicator->setPos(own->pos());
            _indicator->advance_time(seconds);
        } else {
            // Without an own character there is nothing to stand under. Clearing also hides the
            // preview, so later frames skip this block until an aim is shown again.
            clear_skill_aim();
        }
    }
    _place_ring();
}

// Reads the guide target from the map data on each call, so a target that moves or disappears is
// followed on the next frame without set_guide_ring being called again.
void WorldTargeting::_place_ring()
{
    const QJsonValue guide = _view.stream->map_data().value("guide_target");
    if (!_ring_wanted || !guide.isObject()) {
        _ring->setVisible(false);
        return;
    }
    const QJsonObject point = guide.toObject();
    _ring->setPos(world_units::project({json::number(point, "x"), json::number(point, "y")}));
    _ring->setVisible(_view.stream->connected());
    _ring->set_time_ms(_time.now_ms());
}

// Accepts null, so that _hostile_selection can pass on a lookup that found no actor.
bool WorldTargeting::_hostile(const GameWorldActor* actor) const
{
    const GameWorldActor* own = _view.own_actor();
    if (!actor) {
        return false;
    }
    const bool fighting = arena_phase::of(_view.stream->arena()) == QLatin1String(arena_phase::FIGHTING);
    // Either condition is enough; without an own character only the arena phase can make players
    // fightable.
    const bool players_fightable = (own && own->data.pvp()) || fighting;
    return rules::hostile(actor->data, actor == own, players_fightable, _view.party_ids());
}

QList<rules::candidate> WorldTargeting::_hostile_candidates() const
{
    QList<rules::candidate> out;
    for (const GameWorldActor* actor : _view.actor_order()) {
        if (_hostile(actor)) {
            out.append({actor->data.id(), logical_of(actor)});
        }
    }
    return out;
}

std::optional<rules::candidate> WorldTargeting::_hostile_selection() const
{
    const GameWorldActor* actor = _view.actors().value(_view.selected());
    if (!_hostile(actor)) {
        return std::nullopt;
    }
    return rules::candidate{actor->data.id(), logical_of(actor)};
}

QString WorldTargeting::_pick_aim_target(QPointF origin, QPointF point, double reach) const
{
    return rules::pick(_hostile_candidates(), origin, point, reach);
}

QString WorldTargeting::_default_aim_target(QPointF origin, double reach, const QString& mode) const
{
    return rules::default_target(_hostile_candidates(), _hostile_selection(), origin, reach, mode);
}

// Maps view units to shares of the viewport, the reverse of the first step in move_player_to.
QPointF WorldTargeting::_to_screen(QPointF drawn) const
{
    const QSizeF size = _view.contentsRect().size();
    if (size.isEmpty()) {
        return {-1, -1};  // a view not laid out yet shows nothing
    }
    const QPointF pixels = _view.viewportTransform().map(drawn);
    return {pixels.x() / size.width(), pixels.y() / size.height()};
}
