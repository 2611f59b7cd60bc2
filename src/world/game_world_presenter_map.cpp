// Building the map of a snapshot: its pictures load over several frames, then the map is
// built, the occluding props get their masks one per frame, and occlusion is installed. A
// newer snapshot or the end of the view stops a build at its next check.
#include "world/game_world_presenter.h"

#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "world/actors/game_world_actor.h"
#include "world/map/arena_ground.h"
#include "world/map/game_terrain_chunk.h"
#include "world/map/game_world_prop.h"
#include "world/map/map_art.h"
#include "world/map/map_occlusion_prop.h"
#include "world/map/map_preloader.h"
#include "world/map/sect_map_art.h"
#include "world/map/world_json.h"
#include "world/map/world_layer.h"
#include "world/map/world_warnings.h"
#include "world/town/town_hotspots.h"
#include "world/world_units.h"

#include <QJsonArray>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace {

// The first point of a grid of 80-unit steps from `first` that is not below `lowest`.
double grid_start(double first, double lowest)
{
    return first >= lowest ? first : first + std::ceil((lowest - first) / 80) * 80;
}

// The fallback props of one map, up to world_json::MAX_PROPS: past it the map keeps what fits.
struct PropPlanting {
    WorldLayer& ground;
    WorldLayer& sorted;
    QString theme;
    qsizetype planted = 0;

    // False, planting nothing, once the bound is reached.
    bool add(QPointF logical, QSizeF footprint, const QString& kind)
    {
        if (planted == world_json::MAX_PROPS) {
            world_warnings::once(
                QStringLiteral("map data: more than %1 props; the rest are left out").arg(world_json::MAX_PROPS));
            return false;
        }
        ++planted;
        auto* prop = new GameWorldProp;
        prop->kind = kind;
        prop->footprint = footprint;
        prop->theme_id = theme;
        prop->setPos(world_units::project(logical));
        (kind == "water" ? ground : sorted).add(prop);
        return true;
    }

    // A tree every 80 units, only on the part of the grove on the map: an obstacle may reach
    // far beyond it.
    bool grove(const QJsonObject& obstacle, QSizeF map)
    {
        const double x = json::number(obstacle, "x");
        const double y = json::number(obstacle, "y");
        const double right = std::min(x + json::number(obstacle, "w"), map.width());
        const double bottom = std::min(y + json::number(obstacle, "h"), map.height());
        for (double py = grid_start(y + 24, 0); py < bottom; py += 80) {
            for (double px = grid_start(x + 24, 0); px < right; px += 80) {
                if (!add({px, py}, {60, 40}, QStringLiteral("grove"))) {
                    return false;
                }
            }
        }
        return true;
    }
};

}  // namespace

// The server promises `width` and `height`; a record without them (or with other keys of the
// wrong type) draws nothing and the view waits for the next snapshot.
bool GameWorldPresenter::_map_usable(const QJsonObject& map)
{
    const auto positive = [&](const char* key) {
        const QJsonValue value = map.value(QLatin1String(key));
        return value.isDouble() && std::isfinite(value.toDouble()) && value.toDouble() > 0;
    };
    const auto absent_or = [&](const char* key, QJsonValue::Type type) {
        const QJsonValue value = map.value(QLatin1String(key));
        return value.isUndefined() || value.type() == type;
    };
    return positive("width") && positive("height") && absent_or("id", QJsonValue::String) &&
           absent_or("theme", QJsonValue::String) && absent_or("obstacles", QJsonValue::Array);
}

QCoro::Task<> GameWorldPresenter::_prepare_map(QJsonObject map, int generation)
{
    if (!_map_usable(map)) {
        co_return;
    }
    map = world_json::bounded_map(std::move(map));
    const QPointer<GameWorldPresenter> self(this);
    FrameClock* clock = &_clock;
    const auto valid = [self, generation] { return self && self->_map_generation == generation; };
    map_preloader preloader;
    const bool loaded = co_await preloader.prepare(map, *clock, valid);
    if (!valid()) {
        co_return;
    }
    if (!loaded) {
        Q_EMIT tip_requested(MAP_LOAD_FAILED);
        co_return;
    }
    _build_map(map);
    // Held by guarded pointer: actors share the sorted layer and may leave (and be freed)
    // during any of the frames waited below.
    QList<QPointer<map_occlusion::Prop>> props;
    for (QGraphicsItem* child : _sorted->childItems()) {
        if (auto* prop = dynamic_cast<map_occlusion::Prop*>(child)) {
            props.append(prop);
        }
    }
    for (const QPointer<map_occlusion::Prop>& prop : props) {
        if (!prop) {
            continue;
        }
        prop->prepare_mask();
        co_await clock->wait_frames(1);
        if (!valid()) {
            co_return;
        }
    }
    _occlusion.install(_sorted->childItems());
    _map_ready = true;
}

void GameWorldPresenter::_build_map(const QJsonObject& map)
{
    _occlusion.install({});
    _opaque_ground = {};
    const double width = json::number(map, "width");
    const double height = json::number(map, "height");
    _camera.limits = QRectF(0, 0, std::floor(width), std::floor(height * world_units::PROJECT_Y));
    const QString id = json::text(map, "id");
    if (id.startsWith("arena:")) {
        _ground->add(new arena_ground);
        _hotspots->setup(map, {});
        return;
    }
    if (sect_map_art::is_sect(id)) {
        _hotspots->setup(map, sect_map_art::install(map, *_ground, *_sorted));
        return;
    }
    const bool installed = map_art::install(map, *_ground, *_sorted);
    _hotspots->setup(map, installed ? map_art::npc_layout(map) : QList<TownNpc>{});
    if (installed) {
        return;
    }
    _build_fallback(map);
}

void GameWorldPresenter::_build_fallback(const QJsonObject& map)
{
    const double width = json::number(map, "width");
    const double height = json::number(map, "height");
    const QString theme = json::text(map, "theme");
    const QString id = json::text(map, "id");
    bool opaque = true;
    for (double y = 0; y < height; y += TILE) {
        for (double x = 0; x < width; x += TILE) {
            auto* chunk = new GameTerrainChunk;
            chunk->origin = QPointF(x, y);
            chunk->terrain_size = QSizeF(width, height);
            chunk->theme_id = theme;
            chunk->map_id = id;
            chunk->setPos(world_units::project(chunk->origin));
            _ground->add(chunk);
            opaque = opaque && !chunk->floor().isNull() && !chunk->floor().hasAlphaChannel();
        }
    }
    // Kept a little inside the map's edge, where a tile's last pixel may fall short.
    if (opaque) {
        _opaque_ground = QRectF(0, 0, width, height * world_units::PROJECT_Y).adjusted(2, 2, -2, -2);
    }
    PropPlanting planting{*_ground, *_sorted, theme};
    qsizetype groves = 0;
    for (const QJsonValue& value : json::array(map, "obstacles")) {
        const QJsonObject obstacle = value.toObject();
        const QString kind = json::text(obstacle, "kind");
        if (kind == "painted") {
            continue;
        }
        if (kind != "grove") {
            const double w = json::number(obstacle, "w");
            const double h = json::number(obstacle, "h");
            const QPointF foot(json::number(obstacle, "x") + w / 2, json::number(obstacle, "y") + h);
            if (!planting.add(foot, {w, h * world_units::PROJECT_Y}, kind)) {
                return;
            }
        } else if (++groves > world_json::MAX_GROVES) {
            world_warnings::once(
                QStringLiteral("map data: more than %1 groves; the rest are not planted").arg(world_json::MAX_GROVES));
        } else if (!planting.grove(obstacle, QSizeF(width, height))) {
            return;
        }
    }
}
