/*
 * Keeps the records that painting reads: timed effects made from world events, and auras made from
 * the actors' buffs. An event enters through add_event, which filters it, fixes its tier, life and
 * owner, and appends it. step_frame then ages the effects, asks again for sheets that have not
 * loaded, and turns finished projectiles into impacts. Actors are held by pointers that clear
 * themselves, so positions saved at the event stand in once an actor is gone. Whatever changes the
 * lists ends by refreshing the bounds, which Qt needs for redrawing.
 */
#include "world/effects/skill_effects.h"

#include "core/json_helpers.h"
#include "world/actors/game_world_actor.h"
#include "world/effects/combat_art.h"
#include "world/effects/effect_lists.h"
#include "world/world_units.h"

#include <QGraphicsScene>
#include <algorithm>
#include <cmath>

const QHash<QString, QColor> skill_effects::TIER_COLORS = {
    {"art_zhenyue_skill", QColor(0xf0, 0xcf, 0x73)},
    {"art_feijian_skill", QColor(0x8f, 0xdc, 0xff)},
    {"art_huoya_skill", QColor(0xff, 0x9a, 0x4a)},
    {"art_qinglian_skill", QColor(0xa8, 0xf5, 0xc8)},
};

const QStringList skill_effects::KINDS = {"swing",  "cast",    "projectile", "hit", "heal",
                                          "shield", "cleanse", "buff",       "proc"};

skill_effects::skill_effects(QGraphicsItem* parent) : WorldEffectLayer(parent)
{
    // Qt does not call paint() on an item that has this flag set.
    setFlag(ItemHasNoContents, false);
    _effects.reserve(CAPACITY);
    _arrivals.reserve(CAPACITY);
    _auras.reserve(AURA_ACTORS);
}

double skill_effects::cast_life(double cast_time)
{
    // A cast time of 0.5 gives 0.8 s; 0 is raised to FX_LIFE and 2.0 is cut to 1.4. The lower
    // limit keeps the charge that _paint_effect derives, life minus FX_LIFE, from going negative.
    return std::clamp(cast_time + 0.3, FX_LIFE, CAST_MAX_LIFE);
}

double skill_effects::flight_time(QPointF origin, QPointF destination, int speed)
{
    // Speed counts logical units, so the view distance is unprojected first. At the default 900, a
    // distance of 450 takes 0.5 s, 30 is raised to 0.08 s and 900 is cut to 0.6 s. The lower limit
    // also keeps the life above zero, as painting divides by it.
    const QPointF logical = world_units::unproject(destination - origin);
    const double distance = std::hypot(logical.x(), logical.y());
    return std::clamp(distance / (speed > 0 ? speed : PROJECTILE_SPEED), PROJECTILE_MIN_LIFE, PROJECTILE_MAX_LIFE);
}

double skill_effects::hit_size(int radius)
{
    // Radius 100 gives 110 px; the limits hold the result between 80 and 230 px.
    return 2.0 * std::clamp(radius * 0.55, 40.0, 115.0);
}

double skill_effects::release_scale(double age, double t)
{
    // Starts at 0.82, reaches 1.0 after 0.08 s, and from t = 0.7 swells to 1.105 at t = 1. The
    // inner min keeps the base of the power from going negative, which would yield NaN with
    // exponent 2.5.
    return 0.82 + 0.18 * (1.0 - std::pow(1.0 - std::min(1.0, age / 0.08), 2.5)) + 0.35 * std::max(0.0, t - 0.7);
}

// An actor that has left the map may still exist until the end of the frame; it counts as gone.
bool skill_effects::_present(const GameWorldActor* actor)
{
    return actor && actor->scene();
}

void skill_effects::add_event(const QJsonObject& event, const Actors& actors)
{
    WorldEffectLayer::add_event(event, actors);
    const QString kind = json::text(event, "kind");
    if (!KINDS.contains(kind)) {
        return;
    }
    const QString source_id = json::text(event, "source");
    const QString target_id = json::text(event, "target");
    GameWorldActor* source = source_id.isEmpty() ? nullptr : actors.value(source_id);
    GameWorldActor* target = target_id.isEmpty() ? nullptr : actors.value(target_id);
    // One known side is enough; its position stands in for the other below.
    if (!source && !target) {
        return;
    }
    // Without the test for an empty own_id, an event that lacks a source or target would match it
    // and count as important.
    const bool important = !own_id.isEmpty() && (source_id == own_id || target_id == own_id);
    if (!important && !show_remote) {
        return;
    }
    const QString ability = json::text(event, "ability");
    const QJsonObject source_record = source ? source->entity() : QJsonObject();
    QString path = combat_art::effect_path(ability, kind, source_record);
    // make_room comes last because it may push out another effect, which an event without a sheet
    // or a repeated one must not cause.
    if (path.isEmpty() || _repeated(ability, kind, source_id, target_id) ||
        !effect_lists::make_room(_effects, CAPACITY, important)) {
        return;
    }
    Effect effect;
    effect.ability = ability;
    effect.kind = kind;
    effect.important = important;
    effect.tier = _tier_for(ability, kind, source_id, json::number(event, "amount"));
    // Only a treasure sheet the art lists: for blows the lookup would fall back to the plain
    // hit or basic attack sheet and replace the skill's own.
    if (effect.tier == 5 && !combat_art::effect_path(ability + "_t").isEmpty()) {
        path = combat_art::effect_path(ability + "_t", kind, source_record);
    }
    effect.profile = skill_visual_catalog::profile(ability);
    effect.source_id = source_id;
    effect.target_id = target_id;
    effect.source = source;
    effect.target = target;
    effect.origin = source ? source->pos() : target->pos();
    effect.destination = target ? target->pos() : effect.origin;
    const QPointF delta = effect.destination - effect.origin;
    const double length = std::hypot(delta.x(), delta.y());
    // With one side missing, or both on one spot, the direction stays zero and a swing is drawn
    // unturned and unshifted.
    effect.direction = length > 1e-9 ? delta / length : QPointF();
    if (kind == "cast") {
        effect.life = cast_life(effect.profile.cast_time);
    } else if (kind == "projectile") {
        effect.life = flight_time(effect.origin, effect.destination, effect.profile.speed);
    }
    // The owner is the actor the drawing follows. It may be null when only the other side is
    // known; anchor() then uses the destination.
    const bool on_source = kind == "swing" || kind == "cast" || kind == "proc";
    effect.owner = on_source ? source : target;
    effect.sheet_path = path;
    effect.sheet = combat_art::texture(path);
    _effects.push_back(std::move(effect));
    _refresh_bounds();
}

bool skill_effects::_repeated(const QString& ability, const QString& kind, const QString& source,
                              const QString& target) const
{
    // Age stands still while an effect waits for its sheet, so repeats are held back for that wait
    // as well. The amount is not compared.
    return std::any_of(_effects.begin(), _effects.end(), [&](const Effect& e) {
        return e.age < REPEAT_WINDOW && e.ability == ability && e.kind == kind && e.source_id == source &&
               e.target_id == target;
    });
}

int skill_effects::_tier_for(const QString& ability, const QString& kind, const QString& source, double amount)
{
    if (!TIER_COLORS.contains(ability)) {
        return 0;
    }
    // Only a cast sets the tier; the source's other events reuse it, or 1 if none is stored. A
    // cast with amount 3.7 stores 3, and a later hit from that source is drawn at tier 3. Tier 0
    // means no glow.
    if (kind == "cast" && amount >= 1.0) {
        _remember_tier(source, int(std::clamp(std::floor(amount), 1.0, 5.0)));
    }
    return _tiers.value(source, 1);
}

void skill_effects::_remember_tier(const QString& source, int tier)
{
    // _tiers and _tier_order hold the same sources. A new one beyond TIER_SOURCES drops the one
    // added first; an update does not change a source's place.
    if (!_tiers.contains(source)) {
        if (_tier_order.size() >= TIER_SOURCES) {
            _tiers.remove(_tier_order.takeFirst());
        }
        _tier_order.append(source);
    }
    _tiers.insert(source, tier);
}

void skill_effects::clear_effects()
{
    WorldEffectLayer::clear_effects();
    _effects.clear();
    _auras.clear();
    _refresh_bounds();
}

void skill_effects::sync_auras(const Actors& actors, const QJsonArray& passive)
{
    WorldEffectLayer::sync_auras(actors, passive);
    // Auras are rebuilt from nothing on each call. The own actor is considered first, so others
    // cannot use up the AURA_ACTORS places before it.
    _auras.clear();
    GameWorldActor* own = own_id.isEmpty() ? nullptr : actors.value(own_id);
    const auto consider = [this](GameWorldActor* actor, bool is_own) {
        if (int(_auras.size()) >= AURA_ACTORS || !_present(actor) || actor->data.health_current() <= 0) {
            return;
        }
        Aura aura;
        aura.actor = actor;
        aura.own = is_own;
        for (const QString& buff : actor->data.buff_ids()) {
            if (aura.style_count < AURA_STYLES && combat_art::buffs().contains(buff)) {
                const QString path = combat_art::effect_path(buff);
                aura.styles[aura.style_count++] = {path, combat_art::texture(path)};
            }
        }
        if (aura.style_count > 0) {
            _auras.push_back(std::move(aura));
        }
    };
    consider(own, true);
    if (show_remote) {
        for (auto it = actors.begin(); it != actors.end(); ++it) {
            if (it.value() != own) {
                consider(it.value(), false);
            }
        }
    }
    _refresh_bounds();
}

void skill_effects::step_frame(double seconds)
{
    // The clock that drives the aura frames also stands still while nothing is shown.
    if (_effects.empty() && _auras.empty()) {
        return;
    }
    _clock += seconds;
    _advance_effects(seconds);
    for (Aura& aura : _auras) {
        for (int i = 0; i < aura.style_count; ++i) {
            AuraStyle& style = aura.styles[i];
            if (style.sheet.isNull()) {
                style.sheet = combat_art::texture(style.path);
            } else {
                combat_art::touch(style.path);
            }
        }
    }
    _refresh_bounds();
}

void skill_effects::_advance_effects(double seconds)
{
    _arrivals.clear();
    // Runs backwards so that erasing an entry does not shift those still to be visited.
    for (int i = int(_effects.size()) - 1; i >= 0; --i) {
        Effect& effect = _effects[i];
        double left = seconds;
        if (effect.sheet.isNull()) {
            effect.sheet = combat_art::texture(effect.sheet_path);
        } else {
            combat_art::touch(effect.sheet_path);
        }
        // Only the part of the step beyond the wait counts as age: at wait 0.2, a step of 0.1
        // waits 0.05 and ages 0.05. A sheet that never loads thus delays the end by at most
        // LOAD_WAIT.
        if (effect.sheet.isNull() && effect.wait < LOAD_WAIT) {
            const double waited = std::min(left, LOAD_WAIT - effect.wait);
            effect.wait += waited;
            left -= waited;
        }
        effect.age += left;
        if (effect.age >= effect.life) {
            // Without a sheet there is nothing to burst, as the impact reuses the projectile's.
            if (effect.kind == "projectile" && !effect.sheet.isNull()) {
                _arrivals.push_back(std::move(effect));
            }
            _effects.erase(_effects.begin() + i);
        }
    }
    // Impacts are added after the loop, so they start at age 0 and take places the finished
    // projectiles have freed.
    for (const Effect& projectile : _arrivals) {
        _add_impact(projectile);
    }
    _arrivals.clear();
}

void skill_effects::_add_impact(const Effect& projectile)
{
    if (int(_effects.size()) >= CAPACITY) {
        return;
    }
    Effect impact = projectile;
    impact.kind = QStringLiteral("impact");
    impact.age = 0.0;
    // Marks the wait as used up, so the impact never pauses for loading.
    impact.wait = LOAD_WAIT;
    impact.life = IMPACT_LIFE;
    impact.owner = projectile.target;
    impact.origin = projectile.destination;
    _effects.push_back(std::move(impact));
}

// Everything the layer may draw this frame, so the view neither culls it nor leaves traces.
void skill_effects::_refresh_bounds()
{
    QRectF bounds;
    const auto add = [&bounds](QPointF centre, double half) {
        bounds |= QRectF(centre - QPointF(half, half), QSizeF(2 * half, 2 * half));
    };
    for (const Effect& effect : _effects) {
        // The largest drawn size: a `hit` at its widest, swelled, at tier 5 with its treasure layer.
        const double half = 0.5 * 1.4 * 1.5 * 1.41 * std::max(EFFECT_SIZE, hit_size(effect.profile.radius)) + 40;
        // The union is one rectangle, so covering both ends also covers the flight between them.
        // The current positions are added because drawing follows moving actors.
        add(effect.origin, half);
        add(effect.destination, half);
        if (_present(effect.owner)) {
            add(effect.owner->pos(), half);
        }
        if (_present(effect.target)) {
            add(effect.target->pos(), half);
        }
    }
    for (const Aura& aura : _auras) {
        if (_present(aura.actor)) {
            add(aura.actor->pos() - QPointF(0, AURA_LIFT), AURA_SIZE);
        }
    }
    if (bounds != _bounds) {
        // Must run before _bounds changes, since Qt still reads the old rectangle here.
        prepareGeometryChange();
        _bounds = bounds;
    }
    // Needed even with equal bounds, because the animation moves on inside them.
    update();
}
