/*
 * Builds a map's look from the art manifest, which is read on demand and kept. install and
 * npc_layout both accept an entry only through matching_entry, which compares it with the live
 * map, and both scale its canvas coordinates by world_scale. install then fills the ground and
 * sorted layers with pictures, while npc_layout returns the same NPC places as plain data. Floor
 * pictures are chosen separately, by map id first and theme last, and need no matching geometry.
 */
#include "world/map/map_art.h"

#include "core/checked_number.h"
#include "core/json_helpers.h"
#include "core/resource_fs.h"
#include "world/map/arena_ground.h"
#include "world/map/map_ids.h"
#include "world/map/map_occlusion_prop.h"
#include "world/map/map_pictures.h"
#include "world/map/sect_map_art.h"
#include "world/map/world_json.h"
#include "world/map/world_layer.h"
#include "world/map/world_picture.h"
#include "world/map/world_warnings.h"
#include "world/world_units.h"

#include <QHash>
#include <array>
#include <utility>

namespace {

// Returned by reference so that catalog() fills and forget_catalog() empties the same object.
QJsonObject& kept_catalog()
{
    static QJsonObject catalog;
    return catalog;
}

QJsonObject entry_of(const QString& map_id)
{
    return json::object(json::object(map_art::catalog(), "maps"), map_id);
}

QString overview_of(const QString& map_id)
{
    return json::text(entry_of(map_id), "overview");
}

// Dungeon floors by dungeon id; an arena-like tower shares the arena floor.
constexpr std::array<std::pair<const char*, const char*>, 5> DUNGEON_FLOORS{{
    {"qinglan_cavern", "assets/maps/instances/cavern.webp"},
    {"zhenyao_tower", arena_ground::PICTURE_PATH},
    {"mire_grotto", "assets/maps/instances/mire.webp"},
    {"frost_abyss", "assets/maps/instances/frost.webp"},
    {"star_realm", "assets/maps/instances/star.webp"},
}};

// Maps a theme to the id of the field map whose floor it borrows. A theme not listed here falls
// back to "qingyun" in floor_path.
const QHash<QString, QString>& theme_fields()
{
    static const QHash<QString, QString> fields{
        {"forest", "bamboo"}, {"canyon", "redrock"}, {"marsh", "yunmeng"},      {"snow", "hansong"},
        {"ruins", "luoxing"}, {"peak", "qingming"},  {"city", "qingzhou_city"}, {"hall", "qingzhou_treasure"},
    };
    return fields;
}

// The image rule: the picture covers the canvas rectangle `rect` scaled by s, whatever its own
// size; its position (and depth) is the canvas point `pivot` scaled by s.
bool place_by_image(WorldPicture& item, const QJsonObject& art, QPointF s, const QString& what)
{
    const auto rect = world_json::rect(art.value("rect"));
    const auto pivot = world_json::point(art.value("pivot"));
    // Checked before the item is touched, so a refused item has neither picture nor position and
    // the caller can drop it.
    if (!rect || !pivot) {
        world_warnings::once(what + " has no usable rect or pivot; it is left out");
        return false;
    }
    const QString path = json::text(art, "image");
    const QPointF foot(pivot->x() * s.x(), pivot->y() * s.y());
    item.set_picture(MapPictures::get(path), path);
    item.setPos(foot);
    // The drawn rectangle is relative to the foot. With s = (0.5, 0.5), rect (100, 200, 50, 80)
    // and pivot (125, 280), the foot is (62.5, 140) and the rectangle (-12.5, -40, 25, 40).
    item.set_drawn_rect(QRectF(rect->x() * s.x() - foot.x(), rect->y() * s.y() - foot.y(), rect->width() * s.x(),
                               rect->height() * s.y()));
    return true;
}

void add_chunks(const QJsonArray& chunks, QPointF s, WorldLayer& ground)
{
    for (const QJsonValue& value : chunks) {
        const QJsonObject chunk = value.toObject();
        if (!chunk.value("path").isString()) {
            world_warnings::once(QStringLiteral("map art: a chunk without a picture path is left out"));
            continue;
        }
        auto* item = new WorldPicture;
        item->set_picture(map_art::chunk_texture(chunk), QString());
        // Position and size are both scaled by s, so chunks that touch on the canvas also touch in
        // the view.
        item->setPos(json::number(chunk, "x") * s.x(), json::number(chunk, "y") * s.y());
        item->anchor_top_left({json::number(chunk, "w") * s.x(), json::number(chunk, "h") * s.y()});
        ground.add(item);
    }
}

// A prop without a picture of its own shows the manifest's picture of its kind, its bottom
// centre at its logical foot, stretched to its drawn size.
bool place_by_kind(WorldPicture& item, const QJsonObject& prop, const QString& map_id)
{
    const QString kind = json::text(prop, "kind");
    const QString path = map_art::prop_picture(kind);
    if (path.isEmpty()) {
        world_warnings::once(
            QStringLiteral("map art of %1: prop kind \"%2\" has no picture; it is left out").arg(map_id, kind));
        return false;
    }
    item.set_picture(MapPictures::get(path), path);
    item.setPos(world_units::project({json::number(prop, "x"), json::number(prop, "y")}));
    // Width and height are used as they stand, and the foot is projected from logical coordinates;
    // the canvas scale plays no part here, unlike in place_by_image.
    item.anchor_bottom_centre({json::number(prop, "w"), json::number(prop, "h")});
    return true;
}

void add_props(const QJsonObject& entry, const QString& map_id, QPointF s, WorldLayer& ground, WorldLayer& sorted)
{
    // Below this revision every prop is a plain picture, whatever its "occludes" says. From it on,
    // a prop occludes unless it says otherwise.
    const bool occluding_art = json::integer(entry, "art_revision") >= map_art::OCCLUDING_REVISION;
    for (const QJsonValue& value : json::array(entry, "props")) {
        const QJsonObject prop = value.toObject();
        const bool occludes = occluding_art && json::boolean(prop, "occludes", true);
        // The pointer owns the item until a layer takes it through release(); a prop that could
        // not be placed is deleted at the end of its turn.
        std::unique_ptr<WorldPicture> item(occludes ? new map_occlusion::Prop : new WorldPicture);
        const bool placed = json::text(prop, "image").isEmpty()
                                ? place_by_kind(*item, prop, map_id)
                                : place_by_image(*item, prop, s, QStringLiteral("map art of %1: a prop").arg(map_id));
        if (placed) {
            (json::text(prop, "layer") == "ground" ? ground : sorted).add(item.release());
        }
    }
}

void add_npcs(const QJsonObject& entry, const QString& map_id, QPointF s, WorldLayer& sorted)
{
    for (const QJsonValue& value : json::array(entry, "npcs")) {
        const QJsonObject npc = value.toObject();
        const QString id = json::text(npc, "id");
        auto item = std::make_unique<WorldPicture>();
        // An NPC has no picture by kind to fall back on: without a rect and a pivot it is left
        // out. The id is put on the item before the layer gets it.
        if (place_by_image(*item, npc, s, QStringLiteral("map art of %1: NPC \"%2\"").arg(map_id, id))) {
            item->setObjectName("Npc_" + id);
            item->setProperty("npc_id", id);
            sorted.add(item.release());
        }
    }
}

}  // namespace

QJsonObject map_art::catalog()
{
    QJsonObject& kept = kept_catalog();
    // Empty means not read yet, so a read that gave nothing is tried again at the next call.
    if (kept.isEmpty()) {
        kept = ResourceFs::instance().read_json_object(MANIFEST_PATH);
    }
    return kept;
}

void map_art::forget_catalog()
{
    // Emptying the kept object is enough: the next catalog() call finds it empty and reads the
    // manifest again.
    kept_catalog() = QJsonObject();
}

bool map_art::matches_geometry(const QJsonObject& entry, const QJsonObject& map)
{
    const QJsonArray size = json::array(entry, "logical_size");
    const QJsonValue width = map.value("width");
    const QJsonValue height = map.value("height");
    // The art was painted for one layout. If size or obstacles differ from the live map, the
    // picture would show walls where there are none, so all of them must agree.
    return size.size() == 2 && width.isDouble() && height.isDouble() && world_json::same(size.at(0), width) &&
           world_json::same(size.at(1), height) &&
           world_json::same(json::array(entry, "obstacles"), json::array(map, "obstacles"));
}

QPointF map_art::world_scale(const QJsonObject& entry, const QJsonObject& map)
{
    // The entry's own canvas comes first, then the manifest's, then the default size.
    const QSizeF canvas = world_json::size(entry.value("canvas"))
                              .value_or(world_json::size(catalog().value("canvas"))
                                            .value_or(QSizeF(DEFAULT_CANVAS_WIDTH, DEFAULT_CANVAS_HEIGHT)));
    const QSizeF logical = world_json::map_size(map).value_or(QSizeF());
    // Canvas units become view units. A 1600 by 800 canvas for a 3200 by 1600 map gives 2 across
    // and 2 times PROJECT_Y down; the projection is already in s.y(), so scaled points must not be
    // projected again.
    return {logical.width() / canvas.width(), world_units::PROJECT_Y * logical.height() / canvas.height()};
}

QPixmap map_art::chunk_texture(const QJsonObject& chunk)
{
    // The gutter is skipped at the left and top: with a gutter of 2 and w of 512, pixel columns 2
    // to 513 are copied.
    const int gutter = checked_number::to_int(json::integer(chunk, "gutter"));
    const QPixmap picture = MapPictures::get(json::text(chunk, "path"));
    return picture.copy(gutter, gutter, checked_number::to_int(json::integer(chunk, "w")),
                        checked_number::to_int(json::integer(chunk, "h")));
}

QJsonArray map_art::npcs(const QString& map_id)
{
    return json::array(entry_of(map_id), "npcs");
}

QJsonObject map_art::matching_entry(const QJsonObject& map)
{
    const QString map_id = json::text(map, "id");
    const QJsonObject entry = entry_of(map_id);
    // A map without an entry is ordinary and gives no warning; an entry lacking its lists does.
    // Either way the empty result tells callers there is no art to use.
    if (entry.isEmpty()) {
        return {};
    }
    if (!entry.value("chunks").isArray() || !entry.value("props").isArray()) {
        world_warnings::once(
            QStringLiteral("map art of %1 lacks its chunk or prop list; generic art is used").arg(map_id));
        return {};
    }
    return matches_geometry(entry, map) ? entry : QJsonObject();
}

QList<TownNpc> map_art::npc_layout(const QJsonObject& map)
{
    const QJsonObject entry = matching_entry(map);
    // If no entry matched, the scale goes unused, since the loop below has nothing to visit.
    const QPointF s = world_scale(entry, map);
    QList<TownNpc> laid_out;
    for (const QJsonValue& value : json::array(entry, "npcs")) {
        const QJsonObject npc = value.toObject();
        const auto rect = world_json::rect(npc.value("rect"));
        const auto pivot = world_json::point(npc.value("pivot"));
        if (!rect || !pivot) {
            continue;
        }
        TownNpc town;
        town.record = npc;
        town.foot = QPointF(pivot->x() * s.x(), pivot->y() * s.y());
        // The same sums as in place_by_image, except that these bounds are absolute, not relative
        // to the foot. Change both together, or an NPC's bounds no longer lie on its picture.
        town.bounds = QRectF(rect->x() * s.x(), rect->y() * s.y(), rect->width() * s.x(), rect->height() * s.y());
        // The foot is in view units, so unprojecting it gives the logical point on the map.
        town.logical = world_units::unproject(town.foot);
        laid_out.append(town);
    }
    return laid_out;
}

bool map_art::install(const QJsonObject& map, WorldLayer& ground, WorldLayer& sorted)
{
    const QJsonObject entry = matching_entry(map);
    // Returns before adding anything, so on false both layers are as the caller left them.
    if (entry.isEmpty()) {
        return false;
    }
    const QString map_id = json::text(map, "id");
    const QPointF s = world_scale(entry, map);
    add_chunks(json::array(entry, "chunks"), s, ground);
    add_props(entry, map_id, s, ground, sorted);
    add_npcs(entry, map_id, s, sorted);
    return true;
}

// The first rule that fits decides, so the order matters: named dungeons must be tried before the
// catch-all for unknown ones, and borrowing a field's floor comes last.
QString map_art::floor_path(const QString& map_id, const QString& theme)
{
    const QJsonObject maps = json::object(catalog(), "maps");
    if (maps.contains(map_id)) {
        // A map in the manifest gets its own overview or nothing; it does not go on to borrow
        // another floor.
        return overview_of(map_id);
    }
    if (map_ids::is_sect(map_id)) {
        const QString sect_floor = sect_map_art::floor_path(QJsonObject{{"id", map_id}, {"theme", theme}});
        // A sect floor that does not exist gives an empty path, which floor_texture turns into a
        // null picture.
        return ResourceFs::instance().exists(sect_floor) ? sect_floor : QString();
    }
    for (const auto& [dungeon, floor] : DUNGEON_FLOORS) {
        if (map_ids::is_dungeon(map_id, dungeon)) {
            return floor;
        }
    }
    if (map_ids::is_tribulation(map_id)) {
        return QStringLiteral("assets/maps/instances/tribulation.webp");
    }
    if (map_ids::is_arena(map_id)) {
        return arena_ground::PICTURE_PATH;
    }
    // A dungeon the client does not know is still underground: a field theme may dress it,
    // anything else lies on the cavern floor rather than on the default meadow.
    if (map_ids::is_dungeon_instance(map_id) && !theme_fields().contains(theme)) {
        return DUNGEON_FLOORS.front().second;
    }
    // A borrowed floor is the field's bare `ground` where it has one: its overview also shows
    // what that field has painted into its floor (a terrace, say), which on this map would be
    // a picture of nothing.
    const QString field = theme_fields().value(theme, "qingyun");
    // Theme "forest" borrows from "bamboo" if the manifest has that map, otherwise from "qingyun";
    // an unlisted theme such as "meadow" goes straight to "qingyun".
    const QJsonObject borrowed = entry_of(maps.contains(field) ? field : QStringLiteral("qingyun"));
    return json::text(borrowed, "ground", json::text(borrowed, "overview"));
}

QPixmap map_art::floor_texture(const QString& map_id, const QString& theme)
{
    const QString path = floor_path(map_id, theme);
    // A null picture is a normal result: the map overview and the terrain tiles both test for it
    // before drawing.
    return path.isEmpty() ? QPixmap() : MapPictures::get(path);
}

QString map_art::prop_picture(const QString& kind)
{
    // The kind is looked up as written, with no default prop; place_by_kind tests for an empty
    // path before fetching.
    return json::text(json::object(json::object(catalog(), "props"), kind), "image");
}
