#pragma once

#include "world/effects/combat_ink_manifest.h"
#include "world/map/picture_cache.h"

#include <QHash>
#include <QJsonObject>
#include <QPixmap>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>

// The one resolver of the combat art under the combat ink folder: units and their sheet
// layouts, the sheet row of a direction, the body action of a skill, the effect sheet of an
// event, and the pictures themselves through the world's shared picture cache. It has no
// instances: the manifest is read on first use and kept for the run. Main thread only.
class combat_art {
public:
    static constexpr const char* FOLDER = "assets/combat_ink/";
    static constexpr const char* MANIFEST = "assets/combat_ink/manifest.json";
    static constexpr int FPS = 12;
    static constexpr double REFERENCE_BODY = 84.0;
    // The bounds of the shared picture cache that every combat sheet goes through.
    static constexpr int CACHE_LIMIT = PictureCache::Limits{}.cached;
    static constexpr int LOAD_LIMIT = PictureCache::Limits{}.in_flight;
    static constexpr int COLLECT_LIMIT = PictureCache::Limits{}.collected_per_frame;

    // The eight directions in sheet-placement order, with their angles in degrees (logical
    // map axes: x to the right, y downward).
    static constexpr std::array<const char*, 8> DIRECTIONS8 = {"down",      "left",       "right",   "up",
                                                               "down_left", "down_right", "up_left", "up_right"};
    static constexpr std::array<double, 8> ROW_ANGLES = {90, 180, 0, -90, 135, 45, -135, -45};
    // The 45-degree sectors counted from 0 degrees towards +y, as direction indices.
    static constexpr std::array<int, 8> SECTOR_ROWS = {2, 5, 0, 4, 1, 6, 3, 7};
    static constexpr int RIGHT = 2;
    static constexpr int LEFT = 1;
    static constexpr int DOWN = 0;
    static constexpr int UP = 3;

    // Entity names sent by the world stream, with the unit that draws them.
    static const QHash<QString, QString> MONSTERS;
    // Taken off a name (at most one, tried in this order) before looking it up.
    static const QStringList SPECIAL_PREFIXES;
    // Field and boss skills drawn with the sheets of the mist skills.
    static const QHash<QString, QString> FIELD_SKILLS;

    struct AtlasRow {
        int row = 0;
        bool mirrored = false;
    };

    static QString unit(const QJsonObject& entity);
    // Players and NPCs ("npc"): drawn as people, whatever else they match.
    static bool is_person(const QString& kind) { return kind == "player" || kind == "npc"; }
    static QString body_path(const QString& unit, const QString& action);
    static int direction_count(const QString& unit);
    static QSize cell_size(const QString& unit);
    static QPointF pivot(const QString& unit);
    static double body_scale(const QString& unit);
    static double stride(const QString& unit);
    // Index 0-7 into DIRECTIONS8 of a direction in logical map units.
    static int direction_row(QPointF direction, int count = 4);
    // The index is clamped into 0-7.
    static AtlasRow atlas_row(const QString& unit, int direction_index);
    static QString skill_action(const QString& skill);
    static QString effect_path(const QString& id, const QString& kind = {}, const QJsonObject& source = {});
    static QString field_skill(const QString& id) { return FIELD_SKILLS.value(id, id); }
    static const QSet<QString>& buffs();

    // The picture of a path, or a null picture while it loads or when it cannot be had.
    static QPixmap texture(const QString& path);
    static void touch(const QString& path);

    static const CombatInkManifest& manifest();

    combat_art() = delete;
};
