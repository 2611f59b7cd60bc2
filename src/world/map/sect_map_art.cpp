/*
 * Turns a sect map's JSON record into graphics objects on two layers: the floor goes to the ground
 * layer, the buildings or the interior's one NPC to the sorted layer. interior_kind() decides
 * which of the two installers runs, and the path helpers name the picture each part wants. A part
 * whose picture is not found is painted as a Shape from the colour tables instead. texture_paths()
 * lists the same pictures without building anything.
 */
#include "world/map/sect_map_art.h"

#include "core/colour_shade.h"
#include "core/json_helpers.h"
#include "core/resource_fs.h"
#include "world/map/map_ids.h"
#include "world/map/map_occlusion_prop.h"
#include "world/map/map_pictures.h"
#include "world/map/sect_map_shape.h"
#include "world/map/world_json.h"
#include "world/map/world_layer.h"
#include "world/map/world_picture.h"
#include "world/map/world_warnings.h"
#include "world/world_units.h"

#include <QJsonArray>
#include <algorithm>

namespace {

const QColor DEFAULT_BUILDING(0x6d5a44);
const QColor DEFAULT_ROOM_WALL(0x5a4636);
const QColor ROOM_FLOOR(0x6b5440);
const QColor PLATFORM(0x8f8a7c);
const QColor DOOR(0x2b211a);
const QColor SKIN(0xe8cfae);
const QColor HAIR(0x2a2622);
constexpr double DEFAULT_EXIT_RADIUS = 64;
constexpr double EXIT_MARGIN = 24;
constexpr double PLAZA_RADIUS = 0.17;
constexpr double PLAZA_ALPHA = 0.55;

// Building and NPC pictures stay for the run once found; a missing one is looked up again
// next time, so art a resource pack adds later shows up.
QPixmap kept_picture(const QString& path)
{
    static QHash<QString, QPixmap> kept;
    if (const auto found = kept.constFind(path); found != kept.constEnd()) {
        return *found;
    }
    const QPixmap picture = path.isEmpty() ? QPixmap() : MapPictures::get(path);
    if (!picture.isNull()) {
        kept.insert(path, picture);
    }
    return picture;
}

QRectF obstacle_rect(const QJsonObject& obstacle)
{
    return world_units::project(QRectF(json::number(obstacle, "x"), json::number(obstacle, "y"),
                                       json::number(obstacle, "w"), json::number(obstacle, "h")));
}

QSizeF drawn_size(const QJsonObject& map)
{
    const auto size = world_json::map_size(map);
    if (!size) {
        world_warnings::once(
            QStringLiteral("sect map %1 has no usable size; it is drawn empty").arg(json::text(map, "id")));
        return {};
    }
    return {size->width(), size->height() * world_units::PROJECT_Y};
}

// A picture object stretched over the whole map, or nothing when the picture is missing.
WorldPicture* whole_map_picture(const QString& path, QSizeF size, const QString& name)
{
    const QPixmap picture = MapPictures::get(path);
    if (picture.isNull()) {
        return nullptr;
    }
    auto* item = new WorldPicture;
    item->setObjectName(name);
    item->set_picture(picture, path);
    item->anchor_top_left(size);
    return item;
}

QGraphicsObject* drawn_building(double w, double h, const QColor& colour)
{
    auto* shape = new sect_map_art::Shape;
    const double b = 0.65 * h;
    const double body = 0.42 * w;
    const double eaves = -0.55 * b - body;
    shape->add_rect({-w / 2, -b, w, b}, PLATFORM);
    shape->add_rect({-0.4 * w, eaves, 0.8 * w, body}, colour_shade::lightened(colour, 0.25));
    shape->add_polygon(
        {{-0.58 * w, eaves}, {0.58 * w, eaves}, {0.3 * w, eaves - 0.26 * w}, {-0.3 * w, eaves - 0.26 * w}}, colour);
    shape->add_rect({-0.08 * w, -0.55 * b - 0.45 * body, 0.16 * w, 0.45 * body}, DOOR);
    return shape;
}

QGraphicsObject* building(const QString& kind, double w, double h)
{
    const QPixmap picture = kept_picture(sect_map_art::building_path(kind));
    if (picture.isNull()) {
        return drawn_building(w, h, sect_map_art::BUILDING_COLORS().value(kind, DEFAULT_BUILDING));
    }
    auto* prop = new map_occlusion::Prop;
    // The width follows the obstacle and the height the picture's own proportions; h counts only
    // for the painted building. With w 200 and a picture 460 wide the scale is 0.5 and the
    // building is shown 230 wide.
    const double scale = sect_map_art::BUILDING_WIDTH_FACTOR * w / std::max(1, picture.width());
    prop->set_picture(picture, sect_map_art::building_path(kind));
    prop->anchor_bottom_centre(QSizeF(picture.size()) * scale);
    return prop;
}

// The origin is the point between the feet. The coat rises to -112 and the head reaches down to
// -108, so they overlap and leave no gap; the hair is added after the head because it has to cover
// its top.
QGraphicsObject* drawn_figure(const QColor& colour)
{
    auto* shape = new sect_map_art::Shape;
    shape->add_ellipse({0, 0}, 30, 10, QColor::fromRgbF(0, 0, 0, 0.3));
    shape->add_polygon({{-26, 0}, {26, 0}, {14, -112}, {-14, -112}}, colour_shade::lightened(colour, 0.2));
    shape->add_ellipse({0, -128}, 18, 20, SKIN);
    shape->add_ellipse({0, -146}, 12, 8, HAIR);
    return shape;
}

}  // namespace

const QHash<QString, sect_map_art::NpcRow>& sect_map_art::NPCS()
{
    // Keyed by building kind, each row in the order name, title, feature, line;
    // _install_interior() copies them into the NPC's record under those names.
    static const QHash<QString, NpcRow> rows{
        {"hall", {"宗门执事", "大殿执事", "sect_hall", "宗门大小事务皆经此殿。道友若要议事、调度驻地，尽管吩咐。"}},
        {"juling", {"阵法长老", "聚灵阵", "sect_juling", "此阵汇聚四方灵气，阵眼愈稳，门下弟子吐纳愈快。"}},
        {"renwu", {"委托使", "任务堂", "sect_renwu", "堂中悬着今日委托，为宗门出一分力，便多一分功勋。"}},
        {"lingyao", {"灵植师", "灵药园", "sect_lingyao", "灵田新抽的嫩芽正好，采摘时手轻些，莫伤了根须。"}},
        {"cangjing", {"藏经阁长老", "藏经阁", "sect_cangjing", "阁中典籍与宝物，皆以宗门贡献换取，量力而行。"}},
    };
    return rows;
}

const sect_map_art::NpcRow& sect_map_art::DISCIPLE()
{
    static const NpcRow row{"宗门弟子", "", "guide", "驻地清幽，道友请自便。"};
    return row;
}

const QHash<QString, sect_map_art::GroundColors>& sect_map_art::GROUND_COLORS()
{
    // In the order ground, border, plaza. The forest row must stay: ground_template() falls back
    // to that name, and _install_grounds() looks it up without a check.
    static const QHash<QString, GroundColors> colours{
        {"forest", {QColor(0x41603d), QColor(0x2c4229), QColor(0x8d8a72)}},
        {"peak", {QColor(0x6b6e68), QColor(0x4a4d48), QColor(0xa39f8d)}},
        {"snow", {QColor(0xd9e2e6), QColor(0xa9b9c1), QColor(0xbcc3c0)}},
    };
    return colours;
}

const QHash<QString, QColor>& sect_map_art::BUILDING_COLORS()
{
    static const QHash<QString, QColor> colours{
        {"hall", QColor(0x8c3b2f)},    {"juling", QColor(0x3f6f8c)},   {"renwu", QColor(0x7a5a35)},
        {"lingyao", QColor(0x4f7d43)}, {"cangjing", QColor(0x5d4a7a)},
    };
    return colours;
}

bool sect_map_art::is_sect(const QString& map_id)
{
    return map_ids::is_sect(map_id);
}

// The theme wins over the id: sect_interior_hall gives hall. A theme of the bare prefix names no
// kind, so the id decides, as for other themes: sect:12:hall splits into three parts and gives
// hall, while sect:12 has two and counts as the outdoor grounds.
QString sect_map_art::interior_kind(const QJsonObject& map)
{
    static const QString interior_prefix = QStringLiteral("sect_interior_");
    const QString theme = json::text(map, "theme");
    if (theme.startsWith(interior_prefix) && theme.size() > interior_prefix.size()) {
        return theme.mid(interior_prefix.size());
    }
    const QStringList parts = json::text(map, "id").split(':');
    return parts.size() >= 3 && parts.at(0) == "sect" ? parts.at(2) : QString();
}

// Both sect_snow and snow give snow. The answer is one of the GROUND_COLORS keys whatever the map
// says, so ground_path() can put it in a path without the is_path_part() check that the other
// helpers make.
QString sect_map_art::ground_template(const QString& theme)
{
    const QString name = theme.startsWith("sect_") ? theme.mid(5) : theme;
    return GROUND_COLORS().contains(name) ? name : QStringLiteral("forest");
}

QString sect_map_art::ground_path(const QString& theme)
{
    return QStringLiteral("assets/maps/sect/ground_%1.webp").arg(ground_template(theme));
}

QString sect_map_art::building_path(const QString& kind)
{
    return map_ids::is_path_part(kind) ? QStringLiteral("assets/maps/sect/building_%1.webp").arg(kind) : QString();
}

QString sect_map_art::room_path(const QString& kind)
{
    return map_ids::is_path_part(kind) ? QStringLiteral("assets/maps/sect/room_%1.webp").arg(kind) : QString();
}

QString sect_map_art::npc_path(const QString& kind)
{
    return map_ids::is_path_part(kind) ? QStringLiteral("assets/maps/sect/npc_%1.webp").arg(kind) : QString();
}

QString sect_map_art::floor_path(const QJsonObject& map)
{
    const QString kind = interior_kind(map);
    return kind.isEmpty() ? ground_path(json::text(map, "theme")) : room_path(kind);
}

std::optional<QString> sect_map_art::building_kind(const QJsonObject& obstacle)
{
    const QString kind = json::text(obstacle, "kind");
    // Borders and walls carry the same prefix as buildings, so they are ruled out by name before
    // it is cut off. Callers must test the optional and not the string: a bare sect_ gives an
    // empty kind that still counts as a building.
    if (!kind.startsWith("sect_") || kind == BORDER_KIND || kind == WALL_KIND) {
        return std::nullopt;
    }
    return kind.mid(5);
}

QStringList sect_map_art::texture_paths(const QJsonObject& map)
{
    const QString kind = interior_kind(map);
    QStringList candidates{floor_path(map)};
    if (!kind.isEmpty()) {
        candidates.append(npc_path(kind));
    } else {
        for (const QJsonValue& value : json::array(map, "obstacles")) {
            if (const auto building = building_kind(value.toObject())) {
                candidates.append(building_path(*building));
            }
        }
    }
    QStringList paths;
    for (const QString& path : candidates) {
        if (!path.isEmpty() && !paths.contains(path) && ResourceFs::instance().exists(path)) {
            paths.append(path);
        }
    }
    return paths;
}

QList<TownNpc> sect_map_art::install(const QJsonObject& map, WorldLayer& ground, WorldLayer& sorted)
{
    const QString kind = interior_kind(map);
    if (kind.isEmpty()) {
        _install_grounds(map, ground, sorted);
        return {};
    }
    return {_install_interior(map, kind, ground, sorted)};
}

void sect_map_art::_install_grounds(const QJsonObject& map, WorldLayer& ground, WorldLayer& sorted)
{
    const QSizeF size = drawn_size(map);
    const QJsonArray obstacles = json::array(map, "obstacles");
    // One picture stands for the whole floor, so borders, plaza and exit patch are painted only
    // without it. The buildings further down are added in both cases.
    if (WorldPicture* picture = whole_map_picture(ground_path(json::text(map, "theme")), size, "SectGround")) {
        ground.add(picture);
    } else {
        const GroundColors colours = GROUND_COLORS().value(ground_template(json::text(map, "theme")));
        auto* shape = new Shape;
        shape->setObjectName("SectGround");
        // The Shape paints in the order of these calls: the ground has to come first or it would
        // hide the rest, and an exit patch lies over the plaza.
        shape->add_rect({{0, 0}, size}, colours.ground);
        for (const QJsonValue& value : obstacles) {
            if (json::text(value.toObject(), "kind") == BORDER_KIND) {
                shape->add_rect(obstacle_rect(value.toObject()), colours.border);
            }
        }
        // A map 2000 wide gets a plaza of radius 340. What is round on the map is flattened when
        // drawn, so the vertical radius is multiplied by PROJECT_Y, here and for the exit patch.
        const double plaza = PLAZA_RADIUS * size.width();
        shape->add_ellipse({size.width() / 2, size.height() / 2}, plaza, world_units::PROJECT_Y * plaza,
                           colour_shade::with_alpha(colours.plaza, PLAZA_ALPHA));
        for (const QJsonValue& value : json::array(map, "portals")) {
            const QJsonObject portal = value.toObject();
            if (json::text(portal, "id") == "exit") {
                const QJsonObject at = json::object(portal, "position");
                const double r = json::number(portal, "radius", DEFAULT_EXIT_RADIUS) + EXIT_MARGIN;
                shape->add_ellipse(world_units::project({json::number(at, "x"), json::number(at, "y")}), r,
                                   world_units::PROJECT_Y * r, colours.plaza);
            }
        }
        ground.add(shape);
    }
    for (const QJsonValue& value : obstacles) {
        const QJsonObject obstacle = value.toObject();
        const auto kind = building_kind(obstacle);
        if (!kind) {
            continue;
        }
        const double w = json::number(obstacle, "w");
        const double h = json::number(obstacle, "h");
        QGraphicsObject* item = building(*kind, w, h);
        item->setObjectName("SectBuilding_" + *kind);
        item->setProperty("sect_building", *kind);
        // The item stands on the middle of the obstacle's bottom edge: x 100 with w 200 gives 200,
        // and y 300 with h 100 gives 400 times PROJECT_Y. Both kinds of building item extend
        // upwards from that point.
        item->setPos(json::number(obstacle, "x") + w / 2, world_units::PROJECT_Y * (json::number(obstacle, "y") + h));
        sorted.add(item);
    }
}

TownNpc sect_map_art::_install_interior(const QJsonObject& map, const QString& kind, WorldLayer& ground,
                                        WorldLayer& sorted)
{
    const QSizeF size = drawn_size(map);
    if (WorldPicture* picture = whole_map_picture(room_path(kind), size, "SectRoom")) {
        ground.add(picture);
    } else {
        auto* shape = new Shape;
        shape->setObjectName("SectRoom");
        shape->add_rect({{0, 0}, size}, ROOM_FLOOR);
        const QColor wall = colour_shade::darkened(BUILDING_COLORS().value(kind, DEFAULT_ROOM_WALL), 0.35);
        for (const QJsonValue& value : json::array(map, "obstacles")) {
            if (json::text(value.toObject(), "kind") == WALL_KIND) {
                shape->add_rect(obstacle_rect(value.toObject()), wall);
            }
        }
        ground.add(shape);
    }

    // The const hash answers [] with a copy, so row holds a temporary that lives until the
    // function returns. The contains() test comes first because an unknown kind would otherwise
    // give a row of empty strings.
    const NpcRow& row = NPCS().contains(kind) ? NPCS()[kind] : DISCIPLE();
    const QString id = "sect_" + kind;
    const QPointF foot = world_units::project(NPC_LOGICAL);
    const QPixmap picture = kept_picture(npc_path(kind));
    QSizeF figure(NPC_FALLBACK_WIDTH, NPC_HEIGHT);
    QGraphicsObject* item = nullptr;
    if (picture.isNull()) {
        item = drawn_figure(BUILDING_COLORS().value(kind, DEFAULT_BUILDING));
    } else {
        // The picture is scaled to a height of 150 and the width follows: 200 by 300 pixels
        // becomes 100 by 150.
        figure = QSizeF(picture.size()) * (NPC_HEIGHT / std::max(1, picture.height()));
        auto* shown = new WorldPicture;
        shown->set_picture(picture, npc_path(kind));
        shown->anchor_bottom_centre(figure);
        item = shown;
    }
    // The same id, such as sect_hall, goes into the object name, the npc_id property and the
    // record, so the drawn item and its TownNpc can be matched.
    item->setObjectName("Npc_" + id);
    item->setProperty("npc_id", id);
    item->setPos(foot);
    sorted.add(item);

    TownNpc npc;
    npc.record =
        QJsonObject{{"id", id}, {"name", row.name}, {"title", row.title}, {"feature", row.feature}, {"line", row.line}};
    // foot and bounds are projected while logical stays in map units, so they must not be mixed.
    // The foot is the middle of the bottom edge: the bounds of a 100 by 150 figure start 50 to the
    // left of it and 150 above.
    npc.foot = foot;
    npc.bounds = QRectF(foot.x() - figure.width() / 2, foot.y() - figure.height(), figure.width(), figure.height());
    npc.logical = NPC_LOGICAL;
    return npc;
}
