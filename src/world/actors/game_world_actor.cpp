/*
 * Keeps one unit on the map: its merged record, what is derived from it, and the ages of its
 * running animations. install() takes a whole record, the first scene the actor joins gives it a
 * body sprite, and update_transform() then merges partial records and rebuilds the derived parts
 * that changed. Server positions are projected and fed to the sample buffer, while the own actor
 * also holds a movement prediction. The play_ methods start animations by setting ages, directions
 * and timings.
 */
#include "world/actors/game_world_actor.h"

#include "core/frame_clock.h"
#include "core/plane_vector.h"
#include "core/resource_fs.h"
#include "world/actors/actor_body_sprite.h"
#include "world/actors/actor_flight_rig.h"
#include "world/actors/actor_overlay_item.h"
#include "world/actors/breakthrough_aura.h"
#include "world/actors/combat_identity.h"
#include "world/actors/revival_protection.h"
#include "world/effects/combat_art.h"

#include <QGraphicsScene>
#include <QLineF>
#include <algorithm>
#include <cmath>

const QHash<QString, QString> GameWorldActor::STATES = {
    {"idle", ""},       {"walk", ""},     {"roam", "游荡"},       {"rest", "休憩"},
    {"watch", "警戒"},  {"flee", "避让"}, {"return", "返巢"},     {"fight", "交战"},
    {"attack", "攻击"}, {"dead", "倒下"}, {"controlled", "受控"}, {"casting", "施法"},
};

// The order is that of the atlas cells, four to a row: golem is index 6, so column 2 of row 1.
// Moving a name gives it another picture.
const QStringList GameWorldActor::APPEARANCES = {"male", "female", "deer", "boar", "fox", "wolf", "golem", "scorpion"};
const QStringList GameWorldActor::FLIGHT_PROFESSIONS = {"tiangang", "sword", "talisman", "lingzhu"};

namespace {

constexpr double JUMP_DISTANCE = ActorSampleBuffer::JUMP_DISTANCE;
// A second swing this soon after an attack began only turns it.
constexpr double SWING_MERGE = 0.1;

// What an update changes, of the members that decide more than a figure: an update may repeat
// members that did not change, and only a change is worked on.
struct Changes {
    // Each flag stands for one step of update_transform(): state for the pose, rank for
    // _read_rank(), unit for _resolve_unit(), caption for _build_captions(), title for
    // _measure_title() and flight for _sync_flight().
    bool state = false;
    bool rank = false;
    bool unit = false;
    bool caption = false;
    bool title = false;
    bool flight = false;
};

// Has to run before the merge, while the two records still differ. When one of the rebuilt steps
// starts to read another member, that member belongs in its flag here too, or the step keeps
// showing the old value.
Changes changes_of(const WorldEntity& held, const WorldEntity& record)
{
    using Text = WorldEntity::Text;
    using Flag = WorldEntity::Flag;
    // The has() test keeps a member that the update leaves out from counting as a change to its
    // default.
    const auto text = [&](Text member) { return record.has(member) && record.text(member) != held.text(member); };
    const auto flag = [&](Flag member) { return record.has(member) && record.flag(member) != held.flag(member); };
    Changes changes;
    changes.state = text(Text::state);
    const bool boss = flag(Flag::boss);
    const bool name = text(Text::name);
    const bool kind = text(Text::kind);
    const bool profession = text(Text::profession);
    changes.rank = changes.state || boss || name || kind || text(Text::id) || text(Text::tier);
    changes.unit = kind || name || profession || text(Text::appearance) || text(Text::species);
    changes.caption = name || boss || kind || text(Text::realm);
    changes.title = text(Text::title);
    changes.flight = changes.state || profession || flag(Flag::flying);
    return changes;
}

}  // namespace

GameWorldActor::GameWorldActor(FrameClock& clock, QGraphicsItem* parent) : QGraphicsObject(parent), _clock(clock)
{
    _measure_bounds();
}

GameWorldActor::~GameWorldActor() = default;

double GameWorldActor::health_fraction(const WorldEntity& entity)
{
    // The floor of 1 avoids a division by zero while the maximum is still 0. 30 of 120 gives 0.25.
    return std::clamp(entity.health_current() / std::max(1.0, entity.health_max()), 0.0, 1.0);
}

double GameWorldActor::shield_fraction(const WorldEntity& entity)
{
    // Measured against maximum health, not against a maximum of its own: a shield of 150 on 100
    // health is held at 1.
    return std::clamp(entity.shield() / std::max(1.0, entity.health_max()), 0.0, 1.0);
}

int GameWorldActor::appearance_index(const QString& appearance)
{
    // An unknown appearance gives -1 from indexOf and falls back to index 0, "male".
    return std::max(0, int(APPEARANCES.indexOf(appearance)));
}

QString GameWorldActor::state_caption(const QString& state)
{
    // An unknown state gives an empty caption, just as idle and walk do.
    return STATES.value(state);
}

QString GameWorldActor::flying_sword_path(const QString& profession)
{
    const QString name = FLIGHT_PROFESSIONS.contains(profession) ? profession : QStringLiteral("sword");
    return QString(combat_art::FOLDER) + "flying_sword/" + name + ".webp";
}

QPixmap GameWorldActor::flying_sword_texture(const QString& profession)
{
    // Kept for the run and never destroyed: pictures must not outlive the application object.
    static auto* loaded = new QHash<QString, QPixmap>;
    const QString path = flying_sword_path(profession);
    const auto found = loaded->constFind(path);
    if (found != loaded->constEnd()) {
        return *found;
    }
    const QImage image = ResourceFs::instance().read_image(path);
    const QPixmap picture = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    // A picture that could not be read is stored empty, so its file is tried once and callers have
    // to check for null.
    loaded->insert(path, picture);
    return picture;
}

double GameWorldActor::size_multiplier() const
{
    return _rank.size;
}

double GameWorldActor::overhead_offset() const
{
    return _rank.overhead - (_flight.flying ? FLIGHT_LIFT : 0.0);
}

void GameWorldActor::_read_rank()
{
    // The id prefix outranks the boss flag, and that outranks the elite tier: a field boss that is
    // also flagged as boss gets size 1.8, not 1.35.
    const bool field_boss = data.id().startsWith("fieldboss:");
    const bool elite = data.tier() == "elite";
    _rank.player = data.kind() == "player";
    _rank.monster = data.kind() == "monster";
    _rank.dead = data.state() == "dead";
    // Elite monsters glow; a treasure elite glows gold.
    _rank.tinted = _rank.monster && elite && !data.boss();
    _rank.treasure = data.name().startsWith("灵宝·");
    _rank.size = field_boss ? 1.8 : data.boss() ? 1.35 : elite ? 1.15 : 1.0;
    _rank.overhead = field_boss ? -65.0 : data.boss() ? -28.0 : elite ? -12.0 : 0.0;
}

void GameWorldActor::install(const WorldEntity& entity, bool own)
{
    data = entity;
    // Read before the steps below, since _sync_flight() scales the sword by the rank's size.
    _read_rank();
    is_self = own;
    _facing = data.facing();
    // A fixed hash seed gives an id the same start each time. The remainder spreads units over 30
    // starts from 0 to 29/360, so that a group does not move in unison.
    _pose_clock = double(std::abs(qint64(qHash(data.id(), 0))) % 30) / 360.0;
    _build_captions();
    _server_position = QPointF(data.x(), data.y());
    setPos(project(_server_position));
    // Buffer and last sample restart at the new place, so nothing is played back from an earlier
    // one.
    _samples.reset(pos(), frame_tick);
    _previous_sampled = pos();
    // Installing again keeps the prediction object that is already there.
    if (own && !_prediction) {
        _prediction = std::make_unique<OwnMovementPrediction>(*this);
    }
    _resolve_unit();
    _sync_flight();
    update();
}

void GameWorldActor::_build_captions()
{
    QString text = data.boss() ? QStringLiteral("首领·") : QString();
    text += data.name();
    if (data.kind() != "player") {
        text += " " + data.realm();
    }
    // The scene has to be told before the bounds change, or its index keeps the old rectangle.
    prepareGeometryChange();
    _caption.set(text, combat_identity::name_color(data, is_self));
    _measure_title();
}

void GameWorldActor::_measure_title()
{
    prepareGeometryChange();
    _title_width = OutlinedCaption::measure(data.title(), 16);
    _measure_bounds();
}

void GameWorldActor::_resolve_unit()
{
    _body_unit = combat_art::unit(data.to_json());
    _body_action.clear();
    // Without a sprite the sheets are not asked for yet; _enter_scene() calls this again once it
    // has made one.
    if (_sprite) {
        _prefetch_sheets();
    }
}

void GameWorldActor::_prefetch_sheets() const
{
    for (const char* action : {"walk", "attack", "cast"}) {
        combat_art::texture(combat_art::body_path(_body_unit, action));
    }
}

QVariant GameWorldActor::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // This change also arrives when the item leaves a scene, with scene() null. _entered lets the
    // setup run once, so a later move to another scene keeps the sprite.
    if (change == ItemSceneHasChanged && scene() && !_entered) {
        _entered = true;
        _enter_scene();
    }
    return QGraphicsObject::itemChange(change, value);
}

void GameWorldActor::_enter_scene()
{
    _chip = health_fraction(data);
    if (body_only) {
        return;
    }
    _sprite = std::make_unique<ActorBodySprite>();
    _sprite->set_picture(atlas);
    const int index = appearance_index(data.appearance());
    const QPointF cell_origin((index % 4) * ATLAS_CELL, (index / 4) * ATLAS_CELL);
    // The feet are given relative to the cut-out region, so the region's own corner is taken off
    // the cell position.
    _sprite->set_cell(ATLAS_REGION.translated(cell_origin), ATLAS_FEET - ATLAS_REGION.topLeft());
    // install() may have run this and _sync_flight() without a sprite. Repeated now, they also
    // prefetch the sheets and set up the flight rig.
    _resolve_unit();
    _update_frames();
    _sync_flight();
    _update_pose();
}

void GameWorldActor::update_transform(const WorldEntity& record)
{
    // This test and the next compare with the held values, so both stand before the merge. A ready
    // tick that moved forward is taken as a new swing.
    if (record.attack_ready_tick() > data.attack_ready_tick()) {
        play_attack();
    }
    if (record.has(WorldEntity::Number::health_current) && record.health_current() < data.health_current()) {
        _chip_delay = CHIP_HOLD;
        _hit_flash = 0.075;
    }
    // Kept from before the merge, as the revival test below needs both the old and the new state.
    const bool was_dead = _dead();
    const Changes changes = changes_of(data, record);
    data.merge(record);
    if (changes.rank) {
        _read_rank();
    }
    // While movement is predicted the facing comes through set_facing(), and the record's value
    // would turn the actor back.
    if (!predicting()) {
        _facing = data.facing();
    }
    if (changes.unit) {
        _resolve_unit();
    }
    if (changes.title) {
        _measure_title();
    }
    if (changes.caption) {
        _build_captions();
    }
    if (changes.flight) {
        _sync_flight();
    }
    if (changes.state && _sprite && isVisible()) {
        _update_pose();
    }
    const bool revived = was_dead && !_dead();
    // Clears what is left of the death, and moves _chip straight to the new health instead of
    // leaving it at the old level.
    if (revived) {
        _death_age = 0.0;
        _chip = health_fraction(data);
        _hit_age = 1.0;
        _attack_age = 1.0;
    }
    // A record without a position leaves the buffer alone, so missing coordinates are not played
    // back as a move.
    if (record.has_position()) {
        _server_position = QPointF(record.x(), record.y());
        const QPointF drawn = project(_server_position);
        _samples.push(drawn, frame_tick);
        // Too far to glide: the actor is put there at once, and _blend is dropped because it was
        // measured from the old place. Shorter steps are left to the buffer.
        if (!predicting() && QLineF(pos(), drawn).length() > JUMP_DISTANCE) {
            setPos(drawn);
            _previous_sampled = _samples.sampled();
            _blend = {};
        }
    }
    // Comes last because play_respawn() reads the merged position, health and rank, and resets the
    // buffer that was pushed to just above.
    if (revived && _rank.monster) {
        play_respawn();
    }
    update();
}

void GameWorldActor::play_attack(QPointF aim)
{
    // One swing may be reported twice. A second call 0.05 s in keeps the running age and timing,
    // and a null aim also keeps the direction already set.
    if (_action_kind == "attack" && _attack_age < SWING_MERGE && _attack_plays()) {
        if (!aim.isNull()) {
            _attack_direction = plane_vector::normalised(aim);
        }
        return;
    }
    _attack_direction = plane_vector::normalised(aim);
    _action_kind = "attack";
    _timing = ActorActionTiming::attack(data.attack_speed());
    _attack_age = 0.0;
}

// Shares age, direction and timing with play_attack(), so starting either one replaces the other.
void GameWorldActor::play_cast(const QString& skill, QPointF aim)
{
    _attack_direction = plane_vector::normalised(aim);
    _action_kind = combat_art::skill_action(skill);
    _timing = ActorActionTiming::cast(skill);
    _attack_age = 0.0;
}

void GameWorldActor::play_hit(QPointF direction, bool critical)
{
    _hit_age = 0.035;
    _hit_flash = 0.075;
    _hit_direction = plane_vector::normalised(direction);
    _hit_stop = critical ? 0.045 : 0.025;
    update();
}

void GameWorldActor::play_respawn()
{
    // Refuses players, dead units and units without health, so the caller need not check for
    // these.
    if (!_rank.monster || _dead() || data.health_current() <= 0) {
        return;
    }
    _server_position = QPointF(data.x(), data.y());
    // Position, buffer, last sample and blend are all moved together; one left behind would let
    // the monster slide in from where it fell.
    setPos(project(_server_position));
    _samples.reset(pos(), frame_tick);
    _previous_sampled = pos();
    _blend = {};
    _moving = false;
    _move_hold = 0.0;
    _death_age = 0.0;
    _respawn_age = 0.0;
    setOpacity(0.0);
    _reset_poses();
    _update_pose();
    update();
}

void GameWorldActor::_reset_poses()
{
    _chip = health_fraction(data);
    _hit_age = 1.0;
    // At 1.0 the age is well past SWING_MERGE, so the next attack starts a swing of its own.
    _attack_age = 1.0;
    _hit_stop = 0.0;
    _hit_flash = 0.0;
}

void GameWorldActor::select(bool value, bool flash)
{
    if (!value) {
        // Deselecting ends a running flash. Selecting a unit that is already selected does not
        // start it again.
        _lock_flash = 0.0;
    } else if (flash && !selected) {
        _lock_flash = LOCK_FLASH;
    }
    selected = value;
    update();
}

void GameWorldActor::set_name_visible(bool visible)
{
    if (visible != show_name) {
        show_name = visible;
        update();
    }
}

void GameWorldActor::set_in_party(bool member)
{
    if (member != in_party) {
        in_party = member;
        update();
    }
}

// Runs for every actor after every world frame: only players are ever protected, and the
// typed fields are read as they stand.
void GameWorldActor::sync_protection(qint64 server_tick)
{
    if (body_only || !_rank.player) {
        return;
    }
    const double remaining =
        revival_protection::remaining_for(data.state(), data.health_current(), data.protected_until(), server_tick);
    // Nothing is built until protection first counts. Once built, the object is also told of 0, so
    // it learns that the time has run out.
    if (!_protection && remaining <= 0.0) {
        return;
    }
    if (!_protection) {
        _protection = new revival_protection(_clock, this);
        _protection_item = new ActorOverlayItem([this](QPainter* painter) { _protection->paint(painter); },
                                                [this] { return _protection->bounds(); }, this);
        connect(_protection, &revival_protection::changed, this, [this] { _protection_item->changed(); });
    }
    _protection->set_remaining(remaining);
}

// Each call adds a separate aura and item, so two bursts may overlap.
void GameWorldActor::add_breakthrough_aura()
{
    auto* aura = new breakthrough_aura(_clock, this);
    auto* item = new ActorOverlayItem([aura](QPainter* painter) { aura->paint(painter); },
                                      [aura] { return aura->bounds(); }, this);
    item->setZValue(breakthrough_aura::DRAW_ORDER);
    connect(aura, &breakthrough_aura::changed, this, [item] { item->changed(); });
    // finished() is emitted before the aura's deferred deletion, so the item goes first and cannot
    // paint through a dangling pointer.
    connect(aura, &breakthrough_aura::finished, this, [item] { delete item; });
}

void GameWorldActor::_sync_flight()
{
    const bool wanted = data.flying() && !_dead();
    // Compared before _flight is written below. A change of profession counts only in flight,
    // where the sword is seen.
    const bool changed = wanted != _flight.flying || (wanted && data.profession() != _flight.profession);
    if (!wanted && _flight.flying) {
        _flight.time = 0.0;
    }
    _flight.flying = wanted;
    // Without a sprite just the flying flag is noted. The held profession stays as it was, so the
    // sword is still fetched when _enter_scene() calls again.
    if (_sprite) {
        if (wanted && !_rig) {
            _rig = std::make_unique<ActorFlightRig>();
        }
        if (_rig) {
            _rig->set_visible(wanted);
        }
        // The null test covers a rig that has no sword yet although the profession matches the
        // held one.
        if (wanted && (data.profession() != _flight.profession || _rig->picture().isNull())) {
            _flight.profession = data.profession();
            const QPixmap found = flying_sword_texture(_flight.profession);
            // A null pixmap has width 0, which the scale below divides by, so a placeholder stands
            // in for it.
            const QPixmap sword = found.isNull() ? ActorFlightRig::placeholder_sword() : found;
            _rig->set_picture(sword);
            // Makes the sword equally wide whatever the pixel width of its picture, then larger
            // with the rank: 1.35 times for a boss.
            _flight.unit_scale = FLIGHT_SWORD_WIDTH * size_multiplier() / sword.width();
        }
        // A hidden actor is posed when it shows again.
        if (changed && isVisible()) {
            _update_pose();
        }
        _refresh_reach();
    }
    if (changed) {
        prepareGeometryChange();
        update();
    }
}

double GameWorldActor::playback_lag() const
{
    // The own actor is not played back from the buffer's past, so it reports no delay.
    if (is_self || predicting()) {
        return 0.0;
    }
    return _samples.lag();
}

// Has no effect until install() has made the prediction, which it does for the own actor.
void GameWorldActor::set_move_sender(OwnMovementPrediction::MoveSender sender)
{
    if (_prediction) {
        _prediction->set_move_sender(std::move(sender));
    }
}

void GameWorldActor::configure_prediction(const QJsonObject& map)
{
    if (_prediction) {
        _prediction->configure_prediction(map);
    }
}

const QJsonObject& GameWorldActor::entity() const
{
    // Carries the actor's current facing, which may differ from the record's during prediction.
    // The returned reference is to a member rewritten on each call, so a caller that keeps the
    // values needs a copy.
    _entity_json = {{"facing", _facing}, {"attributes", QJsonObject{{"move_speed", data.move_speed()}}}};
    return _entity_json;
}

void GameWorldActor::set_facing(double radians)
{
    _facing = radians;
}

void GameWorldActor::prediction_ended(QPointF drawn_server)
{
    const QPointF standing = pos();
    _samples.reset(drawn_server, frame_tick);
    _previous_sampled = drawn_server;
    // Playback restarts at the server's place while the gap to the drawn one is kept as an offset,
    // so the handover need not jump: standing at (110, 50) with the server at (100, 50) leaves
    // (10, 0).
    _blend = standing - drawn_server;
}
