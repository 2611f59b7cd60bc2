#pragma once

#include "world/town/town_npc.h"

#include <QColor>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <optional>

class WorldLayer;

// The art of sect maps ("sect:" ids): the grounds with one building per building obstacle,
// and the interior of a building with the one NPC who serves it. Drawn from the pictures
// under assets/maps/sect/ and, where a picture is missing, from simple shapes, so a sect map
// is always complete. Functions only; the one state is a cache of building and NPC pictures.
class sect_map_art {
public:
    class Shape;

    struct NpcRow {
        QString name;
        QString title;
        QString feature;
        QString line;
    };
    struct GroundColors {
        QColor ground;
        QColor border;
        QColor plaza;
    };

    static constexpr double BUILDING_WIDTH_FACTOR = 1.15;
    static constexpr QPointF NPC_LOGICAL{576, 288};
    static constexpr double NPC_HEIGHT = 150;
    static constexpr double NPC_FALLBACK_WIDTH = 64;
    static constexpr const char* BORDER_KIND = "sect_border";
    static constexpr const char* WALL_KIND = "sect_wall";

    // The interior NPC of each building kind; other kinds get DISCIPLE.
    static const QHash<QString, NpcRow>& NPCS();
    static const NpcRow& DISCIPLE();
    static const QHash<QString, GroundColors>& GROUND_COLORS();
    static const QHash<QString, QColor>& BUILDING_COLORS();

    static bool is_sect(const QString& map_id);
    // The building kind of an interior, "" for the outdoor grounds.
    static QString interior_kind(const QJsonObject& map);
    // "forest", "peak" or "snow"; anything else draws as "forest".
    static QString ground_template(const QString& theme);
    // Picture paths; "" for a kind that is not a plain id, so it finds no picture.
    static QString ground_path(const QString& theme);
    static QString building_path(const QString& kind);
    static QString room_path(const QString& kind);
    static QString npc_path(const QString& kind);
    static QString floor_path(const QJsonObject& map);
    // The existing pictures a sect map shows, each once: the floor, then the interior's NPC
    // or every building's picture in obstacle order.
    static QStringList texture_paths(const QJsonObject& map);
    // Builds the map into the layers; answers its town NPCs (the interior's one, none outdoors).
    static QList<TownNpc> install(const QJsonObject& map, WorldLayer& ground, WorldLayer& sorted);

    // The building kind of a "sect_<kind>" obstacle; nothing for borders, walls and others.
    static std::optional<QString> building_kind(const QJsonObject& obstacle);

    sect_map_art() = delete;

private:
    static void _install_grounds(const QJsonObject& map, WorldLayer& ground, WorldLayer& sorted);
    static TownNpc _install_interior(const QJsonObject& map, const QString& kind, WorldLayer& ground,
                                     WorldLayer& sorted);
};
