/*
 * Owns the scene of the game world and turns stream frames into actors, effects and camera state.
 * Frames come from the stream's signal or through push_frame, and both end in _apply_frame, which
 * expects the stream's world state to be up to date already. A snapshot drops the current actors
 * and starts a new map build; later frames add, change and remove actors. Removed items leave the
 * scene at once but are deleted when the frame clock ends its frame, so pointers to them stay
 * usable until then.
 */
#include "world/game_world_presenter.h"

#include "client/world_stream/game_world_stream.h"
#include "client/world_stream/world_frame.h"
#include "client/world_stream/world_stream_session.h"
#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "core/monotonic_clock.h"
#include "world/actors/actor_appearance_atlas.h"
#include "world/actors/game_world_actor.h"
#include "world/actors/own_movement_rules.h"
#include "world/effects/combat_effects.h"
#include "world/effects/combat_feedback.h"
#include "world/effects/loot_effects.h"
#include "world/effects/monster_telegraphs.h"
#include "world/effects/skill_effects.h"
#include "world/effects/tribulation_effects.h"
#include "world/effects/world_effect_layer.h"
#include "world/map/world_layer.h"
#include "world/targeting/destination_marker.h"
#include "world/targeting/guide_ring.h"
#include "world/targeting/skill_aim_indicator.h"
#include "world/targeting/world_targeting.h"
#include "world/town/town_hotspots.h"

#include <QGraphicsScene>
#include <QJsonArray>
#include <cmath>

// Without a clock or time source the shared instances are used. Both are kept by reference, so
// objects passed in have to outlive the view.
GameWorldPresenter::GameWorldPresenter(QWidget* parent, FrameClock* clock, MonotonicClock* time)
    : QGraphicsView(parent),
      _clock(clock ? *clock : FrameClock::instance()),
      _time(time ? *time : MonotonicClock::instance())
{
    _scene = new QGraphicsScene(this);
    // Hundreds of actors move every frame: keeping an index up to date costs more than it saves.
    _scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    // A scene of a set size beyond any map: otherwise it grows its bounds over every item
    // that moved, which the view (showing the camera's rectangle) never reads.
    _scene->setSceneRect(-SCENE_REACH, -SCENE_REACH, 2 * SCENE_REACH, 2 * SCENE_REACH);
    setScene(_scene);
    setObjectName("GameWorldPresenter");
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    // Without saved painter state, an item that changes the pen, brush, font or hints has to
    // restore them itself, or the next item is drawn with them.
    setOptimizationFlags(QGraphicsView::DontSavePainterState | QGraphicsView::DontAdjustForAntialiasing);
    setRenderHint(QPainter::SmoothPixmapTransform, false);  // pixel art stays crisp
    setBackgroundBrush(QColor("#1d2a22"));
    // The view fills every pixel itself (its background brush, then the world): neither it nor
    // the window beneath fills the area first.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    _feedback = new combat_feedback(this);
    _actor_atlas = ActorAppearanceAtlas::render(_clock);
    // Created before _build_layers, which puts its ring and aim indicator into the scene.
    _targeting = std::make_unique<WorldTargeting>(*this, _time);
    _build_layers();
    _fit_zoom();
    // Comes after the layers, since the handlers connected below use them, such as _loot for
    // social messages.
    stream = new GameWorldStream(this, &_clock);
    connect(stream, &GameWorldStream::frame_received, this, &GameWorldPresenter::_apply_frame);
    connect(stream, &GameWorldStream::social_received, this,
            [this](const QJsonObject& payload) { _loot->receive_social(payload); });
    connect(stream, &GameWorldStream::status_changed, this, &GameWorldPresenter::map_status_changed);
    connect(stream, &GameWorldStream::tip_requested, this, &GameWorldPresenter::_on_tip);
    _wire_hotspots();
    connect(&_clock, &FrameClock::frame, this, &GameWorldPresenter::_on_frame);
    connect(&_clock, &FrameClock::frame_ended, this, &GameWorldPresenter::_release_pending);
    _connect_settings();
}

GameWorldPresenter::~GameWorldPresenter()
{
    ++_map_generation;  // a running build stops at its next check
    // Released items no longer belong to the scene, so its destruction would not free them.
    _release_pending();
}

void GameWorldPresenter::_build_layers()
{
    _ground = new WorldLayer(WorldLayer::Order::added);
    _scene->addItem(_ground);
    _hotspots = new town_hotspots(_clock, _time);
    _scene->addItem(_hotspots);
    _scene->addItem(_hotspots->plate_layer());
    _sorted = new WorldLayer(WorldLayer::Order::by_foot);
    _scene->addItem(_sorted);
    // Layers of one depth draw in the order added: the guide ring under the destination
    // marker, the warning zones and the aim preview.
    _scene->addItem(_targeting->ring());
    _marker = new destination_marker;
    _marker->setZValue(1);
    _scene->addItem(_marker);
    const auto layer = [this](double depth, WorldEffectLayer* item = new WorldEffectLayer) {
        item->setZValue(depth);
        _scene->addItem(item);
        return item;
    };
    _number_layer = new combat_effects;
    _numbers = layer(5, _number_layer);
    _skills = layer(5, new skill_effects);  // added after the numbers: drawn above them
    // Depth goes before order: at 4 this draws under the numbers and skills at 5 although it is
    // added later.
    _tribulation = layer(4, new tribulation_effects);
    _warnings = layer(1, new monster_telegraphs);
    _scene->addItem(_targeting->indicator());
    _loot = layer(6, new loot_effects);
}

void GameWorldPresenter::start(WorldStreamSession* session)
{
    stream->start(session);
}

// True once the own entity is known, the camera has been placed on its actor and the map is ready.
// A snapshot resets the last two, so this can turn false again in a running session.
bool GameWorldPresenter::entry_ready() const
{
    return stream && stream->entities().contains(stream->self_id()) && _camera_initialized && _map_ready;
}

GameWorldActor* GameWorldPresenter::own_actor() const
{
    return stream ? _actor(stream->self_id()) : nullptr;
}

void GameWorldPresenter::push_frame(const WorldFrame& frame)
{
    if (frame.type.isEmpty()) {
        // The layers that read the frame's type see it as the delta it is taken for.
        WorldFrame delta = frame;
        delta.type = "delta";
        // The state is applied first because _apply_frame reads the own id, entities, map data and
        // server tick back from the stream.
        stream->world_state().apply(delta);
        _apply_frame(delta);
        return;
    }
    stream->world_state().apply(frame);
    _apply_frame(frame);
}

// The order matters: a snapshot resets before its entities enter, updates come after entries so
// that they find new actors, and departures come last. Prediction is reconciled once the records
// are in, and events are handled after that.
void GameWorldPresenter::_apply_frame(const WorldFrame& frame)
{
    const bool snapshot = frame.type == QLatin1StringView("snapshot");
    _repaint_whole_scene();
    // A tick of 0 counts as not sent and leaves the last known tick, which the actors share, in
    // place.
    if (frame.tick != 0) {
        GameWorldActor::frame_tick = frame.tick;
    }
    if (snapshot || !frame.enter.empty() || !frame.leave.isEmpty()) {
        _auras_dirty = true;
    }
    // These two get the frame itself and are not cleared in _reset_for_snapshot;
    // tribulation_effects, for one, clears its lists when it sees the snapshot type.
    _tribulation->receive(frame);
    _warnings->receive(frame);
    if (snapshot) {
        _reset_for_snapshot();
    }
    for (const WorldEntity& record : frame.enter) {
        _enter(record);
    }
    _update_records(frame);
    _leave(frame.leave);
    if (GameWorldActor* own = own_actor(); own && own->prediction()) {
        OwnMovementRules::reconcile(*stream, *own->prediction(), frame.others);
    }
    const QJsonArray events = json::array(frame.others, "events");
    for (const QJsonValue& event : events) {
        _handle_event(event.toObject());
    }
    // Several causes in one frame lead to a single sync, made after entries, updates and
    // departures so that it sees the final set of actors.
    if (_auras_dirty) {
        _skills->sync_auras(_actors, json::array(stream->skill_progress(), "passive"));
        _auras_dirty = false;
    }
    for (GameWorldActor* actor : std::as_const(_order)) {
        actor->sync_protection(stream->server_tick());
    }
    // Set again with each frame, because a snapshot or a departure clears it and the own actor may
    // be a new object.
    _loot->player = own_actor();
    _apply_server_target();
    // Places the camera directly on the character once after a snapshot. If the own actor has not
    // entered yet, the next frame tries again.
    if (!_camera_initialized) {
        if (GameWorldActor* own = own_actor()) {
            _camera.target = own->pos();
            _camera.place();
            _camera_initialized = true;
            _apply_camera();
        }
    }
}

void GameWorldPresenter::_reset_for_snapshot()
{
    _deferred.clear();
    _opaque_ground = {};
    _numbers->clear_effects();
    _skills->clear_effects();
    _loot->clear_effects();
    _loot->map_id = json::text(stream->map_data(), "id");
    _feedback->clear();
    _hotspots->clear();
    _camera.offset = {};
    _numbers->own_id = stream->self_id();
    _skills->own_id = stream->self_id();
    // childItems returns a copy of the list, so releasing children while looping over it does not
    // disturb the loop.
    for (WorldLayer* layer : {_ground, _sorted}) {
        for (QGraphicsItem* child : layer->childItems()) {
            _release(child);
        }
    }
    // The released actors are deleted at the end of the frame, so no container may keep pointers
    // to them.
    _actors.clear();
    _order.clear();
    _loot->player = nullptr;
    _selected.clear();
    _camera_initialized = false;
    _map_ready = false;
    _marker->hide_now();
    // Raised before the new build starts, so that a build begun for the previous map carries an
    // outdated number.
    ++_map_generation;
    _prepare_map(stream->map_data(), _map_generation);
}

void GameWorldPresenter::_enter(const WorldEntity& record)
{
    const QString id = record.id();
    // An id that is already present keeps its actor, and the record is ignored here.
    if (_actors.contains(id)) {
        return;
    }
    auto* actor = new GameWorldActor(_clock);
    actor->atlas = _actor_atlas;
    const bool own = id == stream->self_id();
    actor->install(record, own);
    if (own) {
        actor->configure_prediction(stream->map_data());
        actor->set_move_sender(
            [target = QPointer<GameWorldStream>(stream)](const QString& kind, int heading, int speed, qint64 tick) {
                return target ? target->send_move(kind, heading, speed, tick) : 0;
            });
    }
    // Party ids are kept by set_party_members even for characters not in view, so one who enters
    // later is marked here.
    actor->set_in_party(_party_ids.contains(id));
    _configure_actor(actor);
    _sorted->add(actor);
    _actors.insert(id, actor);
    _order.append(actor);
}

void GameWorldPresenter::_update_records(const WorldFrame& frame)
{
    for (const WorldEntityUpdate& record : frame.update) {
        GameWorldActor* actor = _actor(record.entity_id);
        if (!actor) {
            continue;
        }
        const WorldEntity& changes = record.changes;
        const bool health_sent = changes.has(WorldEntity::Number::health_current);
        // Compared before update_transform overwrites the old health. Going from 40 to 0 or from 0
        // to 25 crosses the line between alive and dead and refreshes the auras; 40 to 10 does
        // not.
        const bool crossed = health_sent && (changes.health_current() <= 0) != (actor->data.health_current() <= 0);
        if (changes.contains("buffs") || crossed) {
            _auras_dirty = true;
        }
        actor->update_transform(changes);
    }
}

void GameWorldPresenter::_leave(const QStringList& ids)
{
    for (const QString& id : ids) {
        GameWorldActor* actor = _actors.take(id);
        if (!actor) {
            continue;
        }
        _order.removeOne(actor);
        // The loot layer holds a bare pointer, which would dangle once the actor is deleted.
        if (_loot->player == actor) {
            _loot->player = nullptr;
        }
        _release(actor);
    }
}

// Released objects leave the scene now and are freed at the end of the frame, after every
// handler of this frame is done with them.
void GameWorldPresenter::_release(QGraphicsItem* item)
{
    if (item->scene()) {
        item->scene()->removeItem(item);
    }
    // An item may be queued once only, or it would be deleted twice; callers take it out of their
    // own containers.
    _released.push_back(item);
}

void GameWorldPresenter::_release_pending()
{
    // The exchange empties the member before the first delete, so an item released by a destructor
    // lands in a fresh list, not in the one being walked.
    for (QGraphicsItem* item : std::exchange(_released, {})) {
        delete item;
    }
}

void GameWorldPresenter::_apply_server_target()
{
    const GameWorldActor* own = own_actor();
    if (!own) {
        return;
    }
    const QString target = stream->entities().value(stream->self_id()).target_id();
    // An empty server target leaves the current selection alone. While a hold runs, a differing
    // server target is ignored; since this check is made with each frame, it takes over after the
    // hold if it still differs.
    if (!target.isEmpty() && target != _selected && _time.now_ms() >= _target_hold_until) {
        _select_entity(target);
    }
}

void GameWorldPresenter::_select_entity(const QString& id)
{
    // Choosing the current target again keeps its lock flash running instead of restarting it.
    const bool changed = id != _selected;
    if (GameWorldActor* previous = _actor(_selected); previous && changed) {
        previous->select(false);
    }
    // Stored even when no actor has this id; the selection then has nothing to highlight.
    _selected = id;
    if (GameWorldActor* actor = _actor(id)) {
        actor->select(true, changed);
    }
}

void GameWorldPresenter::hold_server_target()
{
    // Counts from now, so calling it again during a hold extends the hold.
    _target_hold_until = _time.now_ms() + TARGET_HOLD_MS;
}

void GameWorldPresenter::set_party_members(const QJsonArray& members)
{
    _party_ids.clear();
    for (const QJsonValue& member : members) {
        _party_ids.insert(json::to_text(member.toObject().value("id")));
    }
    // Actors already in view are updated here, including those who left the party; later ones get
    // their mark in _enter.
    for (auto it = _actors.cbegin(); it != _actors.cend(); ++it) {
        it.value()->set_in_party(_party_ids.contains(it.key()));
    }
}

bool GameWorldPresenter::_walk_to(QPointF logical)
{
    // The marker appears only if the stream accepts the move, so a refused click leaves the old
    // marker as it was.
    if (!stream->move_to(logical)) {
        return false;
    }
    _marker->show_at(GameWorldActor::project(logical));
    return true;
}

// Empty without a connection, without an own actor or when the character is dead, so callers need
// no separate checks. The point comes from where the actor is drawn, converted back to map units.
std::optional<QPointF> GameWorldPresenter::_own_logical() const
{
    const GameWorldActor* own = own_actor();
    if (!stream || !stream->connected() || !own || own->data.health_current() <= 0) {
        return std::nullopt;
    }
    return GameWorldActor::unproject(own->pos());
}

void GameWorldPresenter::predict_own(QPointF direction)
{
    if (GameWorldActor* own = own_actor(); own && own->prediction()) {
        // Steering by hand cancels a pending hotspot action. A null direction does not, but it is
        // still passed on to the prediction.
        if (!direction.isNull()) {
            _hotspots->cancel_pending();
        }
        OwnMovementRules::predict_own(stream, own->prediction(), direction);
    }
}

void GameWorldPresenter::predict_dodge(QPointF direction)
{
    if (GameWorldActor* own = own_actor(); own && own->prediction()) {
        OwnMovementRules::predict_dodge(stream, own->prediction(), direction);
    }
}

void GameWorldPresenter::_on_tip(const QString& message)
{
    _marker->hide_now();
    Q_EMIT tip_requested(message);
}
