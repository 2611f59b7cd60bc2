// The per-frame work of the world view: deferred events, camera, occlusion, the destination
// marker, the name plates, and the display settings.
#include "world/game_world_presenter.h"

#include "client/state/game_settings.h"
#include "client/world_stream/game_world_stream.h"
#include "core/frame_clock.h"
#include "world/actors/game_world_actor.h"
#include "world/effects/combat_effects.h"
#include "world/effects/combat_feedback.h"
#include "world/effects/world_effect_layer.h"
#include "world/map/world_layer.h"
#include "world/targeting/destination_marker.h"
#include "world/targeting/world_targeting.h"

#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QResizeEvent>
#include <algorithm>

namespace {

const QStringList APPLIED_KEYS{"shake", "damage_numbers", "remote_effects", "loot_names", "names", "health_bars"};

QJsonValue setting(const QString& key)
{
    if (const GameSettings* settings = GameSettings::instance(); settings && settings->values().contains(key)) {
        return settings->values().value(key);
    }
    for (const GameSettings::Setting& entry : GameSettings::DEFAULTS) {
        if (entry.key == key) {
            return entry.value;
        }
    }
    return {};
}

double squared(QPointF p)
{
    return p.x() * p.x() + p.y() * p.y();
}

}  // namespace

void GameWorldPresenter::_on_frame(double seconds)
{
    if (!_frame_processing) return;
    QElapsedTimer spent;
    spent.start();
    _repaint_whole_scene();
    _presentation_clock += seconds;
    _flush_deferred();
    _step_actors(seconds);
    _camera.offset = _feedback->advance(seconds) / std::max(WorldCamera::MIN_ZOOM, _camera.zoom);
    GameWorldActor* own = own_actor();
    if (own) {
        _camera.target = own->pos();
    }
    _camera.advance(seconds);
    _apply_camera();
    _number_layer->ceiling = std::nullopt;
    if (_covered_top > 0.0) {
        _number_layer->ceiling = mapToScene(0, int(_covered_top * viewport()->height())).y();
    }
    _targeting->advance(seconds);
    _occlusion.update(seconds, own ? std::optional<QPointF>(own->pos()) : std::nullopt);
    _marker->advance_time(seconds);
    for (WorldEffectLayer* layer : {_warnings, _tribulation, _numbers, _skills, _loot}) {
        layer->step_frame(seconds);
    }
    _name_timer += seconds;
    if (_name_timer > NAME_LAYOUT_INTERVAL) {
        _name_timer = 0.0;
        _arrange_names();
    }
    _drawn_items = _count_drawn();
    _last_frame_ms = double(spent.nsecsElapsed()) / 1.0e6;
    Q_EMIT frame_processed(_last_frame_ms, _drawn_items);
}

// The view redraws all of itself every frame. Asked for that first, the scene takes every
// later move, depth and redraw of an item this frame as already covered: it neither tracks
// each one nor walks the moved items before the paint to find what they cover.
void GameWorldPresenter::_repaint_whole_scene()
{
    _scene->update();
}

// Only actors that can show are animated, posed and handed to the scene: those whose drawing
// meets the view grown by a margin, the own and the selected one. The others are hidden and
// catch up when they come into view.
void GameWorldPresenter::_step_actors(double seconds)
{
    const QRectF seen = sceneRect().adjusted(-VIEW_MARGIN, -VIEW_MARGIN, VIEW_MARGIN, VIEW_MARGIN);
    const GameWorldActor* own = own_actor();
    const GameWorldActor* chosen = _actor(_selected);
    for (GameWorldActor* actor : std::as_const(_order)) {
        if (actor == own || actor == chosen || seen.intersects(actor->boundingRect().translated(actor->pos()))) {
            actor->step_frame(seconds);
        } else {
            actor->step_unseen(seconds);
        }
    }
}

void GameWorldPresenter::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    _fit_zoom();
    _apply_camera();
}

void GameWorldPresenter::paintEvent(QPaintEvent* event)
{
    QElapsedTimer spent;
    spent.start();
    QGraphicsView::paintEvent(event);
    ++_painted_frames;
    _last_paint_ms = double(spent.nsecsElapsed()) / 1.0e6;
}

// The floor of a map covers what it lies on: the background is filled only where the view
// shows more than the floor, near and past the map's edges.
void GameWorldPresenter::drawBackground(QPainter* painter, const QRectF& rect)
{
    if (!_opaque_ground.contains(rect)) {
        QGraphicsView::drawBackground(painter, rect);
    }
}

// The view's drawing area; read from the view itself, whose viewport may not have taken the
// new size yet while the view is hidden.
QSizeF GameWorldPresenter::_view_pixels() const
{
    return contentsRect().size();
}

void GameWorldPresenter::_fit_zoom()
{
    const double span = _expanded_view ? EXPANDED_SPAN : PORTRAIT_SPAN;
    _camera.view = _view_pixels();
    _camera.zoom = std::max(WorldCamera::MIN_ZOOM, _camera.view.width() / span);
}

void GameWorldPresenter::set_expanded_view(bool value)
{
    _expanded_view = value;
    _fit_zoom();
    if (GameWorldActor* own = own_actor()) {
        _camera.target = own->pos();
        _camera.place();
    }
    _apply_camera();
}

// The camera is the view's transform: a uniform scale, and the scene rectangle the view shows.
void GameWorldPresenter::_apply_camera()
{
    const QRectF shown = _camera.visible_rect();
    setTransform(QTransform::fromScale(_camera.zoom, _camera.zoom));
    setSceneRect(shown);
}

int GameWorldPresenter::_count_drawn() const
{
    const QRectF shown = sceneRect();
    int count = 0;
    for (const WorldLayer* layer : {_ground, _sorted}) {
        for (const QGraphicsItem* child : layer->childItems()) {
            count += child->isVisible() && child->sceneBoundingRect().intersects(shown) ? 1 : 0;
        }
    }
    return count;
}

void GameWorldPresenter::_arrange_names()
{
    GameWorldActor* own = own_actor();
    if (!own) {
        return;
    }
    GameWorldActor* chosen = _actor(_selected);
    QList<GameWorldActor*> others;
    for (GameWorldActor* actor : std::as_const(_order)) {
        if (actor != own && actor != chosen) {
            others.append(actor);
        }
    }
    const QPointF centre = own->pos();
    std::stable_sort(others.begin(), others.end(), [&](const GameWorldActor* a, const GameWorldActor* b) {
        return squared(a->pos() - centre) < squared(b->pos() - centre);
    });
    others.prepend(own);
    if (chosen && chosen != own) {
        others.insert(1, chosen);
    }
    const QRectF view_rect(QPointF(0, 0), _view_pixels());
    const QRectF near_view = view_rect.adjusted(-100, -100, 100, 100);
    const bool crowded = _actors.size() > CROWDED_ACTORS;
    const double zoom = _camera.zoom;
    int budget = NAME_BUDGET;
    QList<QRectF> placed;
    for (GameWorldActor* actor : std::as_const(others)) {
        const QPointF anchor = mapFromScene(actor->pos() + QPointF(0, actor->name_baseline_y()));
        actor->visual_detail = near_view.contains(anchor);
        actor->crowded = crowded;
        const bool always = actor == own || actor == chosen;
        if (budget <= 0 && !always) {
            actor->set_name_visible(false);
            continue;
        }
        const double width = (actor->caption_width() + 12) * zoom;
        const QRectF box(anchor.x() - width / 2, anchor.y() - 20 * zoom, width, 30 * zoom);
        const bool in_band = anchor.y() > 40 && anchor.y() < view_rect.height() - 55;
        const bool clear =
            std::none_of(placed.cbegin(), placed.cend(), [&](const QRectF& r) { return r.intersects(box); });
        const bool visible = always || (in_band && budget > 0 && clear);
        actor->set_name_visible(visible);
        if (visible) {
            --budget;
            placed.append(box);
        }
    }
}

void GameWorldPresenter::_connect_settings()
{
    if (GameSettings* settings = GameSettings::instance()) {
        connect(settings, &GameSettings::changed, this, &GameWorldPresenter::_apply_preferences);
    }
    _apply_preferences();
}

void GameWorldPresenter::_apply_preferences()
{
    const auto changed = [this](const QString& key) {
        return !_applied_prefs.contains(key) || _applied_prefs.value(key) != setting(key);
    };
    _feedback->sound_enabled = setting("effects_volume").toDouble() > 0;
    if (changed("shake")) {
        _feedback->shake_enabled = setting("shake").toBool(true);
        _feedback->clear();
    }
    if (changed("damage_numbers") || changed("remote_effects")) {
        _auras_dirty = true;
        _numbers->show_numbers = setting("damage_numbers").toBool(true);
        _numbers->show_remote = setting("remote_effects").toBool(true);
        _skills->show_remote = _numbers->show_remote;
        _numbers->clear_effects();
        _skills->clear_effects();
    }
    if (changed("loot_names")) {
        _loot->show_names = setting("loot_names").toBool(true);
        _loot->redraw();
    }
    if (changed("names") || changed("health_bars")) {
        for (GameWorldActor* actor : std::as_const(_order)) {
            _configure_actor(actor);
        }
    }
    for (const QString& key : APPLIED_KEYS) {
        _applied_prefs.insert(key, setting(key));
    }
}

void GameWorldPresenter::_configure_actor(GameWorldActor* actor) const
{
    actor->names_enabled = setting("names").toBool(true);
    actor->health_bars_enabled = setting("health_bars").toBool(true);
    actor->update();
}
