#pragma once

#include "world/town/town_npc.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QString>

class WorldLayer;

// Reader of the map art manifest (assets/maps/manifest.json under the resource root): the
// packaged art of maps, used for a server map only when the art was made for exactly its
// geometry, and the map floor art rule. Functions only; the parsed manifest is kept for the
// whole run.
class map_art {
public:
    static constexpr const char* MANIFEST_PATH = "assets/maps/manifest.json";
    static constexpr double DEFAULT_CANVAS_WIDTH = 2048;
    static constexpr double DEFAULT_CANVAS_HEIGHT = 1152;
    // Art of this revision or later makes its props see-through over the own character.
    static constexpr int OCCLUDING_REVISION = 3;

    // The parsed manifest. A JSON object read once is kept for the run; while none was kept
    // (missing, broken or empty file) every call reads the file again and answers {}.
    static QJsonObject catalog();
    // Drops the kept manifest, so the next call reads the file again (tests, new art).
    static void forget_catalog();

    // True when the entry was made for the map's size and exactly its obstacle list.
    static bool matches_geometry(const QJsonObject& entry, const QJsonObject& map);
    // Art canvas pixels to view units, per axis.
    static QPointF world_scale(const QJsonObject& entry, const QJsonObject& map);
    // The used region of an art chunk's picture.
    static QPixmap chunk_texture(const QJsonObject& chunk);
    // A copy of the `npcs` list of the map's entry, or [].
    static QJsonArray npcs(const QString& map_id);
    // The town NPCs of a map whose art matches it, in manifest order; else none.
    static QList<TownNpc> npc_layout(const QJsonObject& map);
    // Builds the map from its art into the layers; false, having built nothing, when the map
    // has no usable art or the art does not match its geometry.
    static bool install(const QJsonObject& map, WorldLayer& ground, WorldLayer& sorted);
    // The floor picture of a map (minimap, overview, generic floor), or a null picture.
    static QPixmap floor_texture(const QString& map_id, const QString& theme);
    static QString floor_path(const QString& map_id, const QString& theme);

    // The entry of a map whose art is usable for it (the entry has its chunk and prop lists
    // and matches the geometry); {} otherwise.
    static QJsonObject matching_entry(const QJsonObject& map);
    // The picture path of a reusable prop of the manifest's `props` table, or "".
    static QString prop_picture(const QString& kind);

    map_art() = delete;
};
