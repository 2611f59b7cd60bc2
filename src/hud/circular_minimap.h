#pragma once

#include "client/world_stream/world_entity.h"
#include "world/actors/combat_identity.h"

#include <QColor>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QSet>
#include <QWidget>

// The round map of the landscape HUD: the floor picture of the map around the player, dots
// for living monsters and players nearby, bosses beyond the edge pinned to the rim, treasure
// spots and the facing arrow. It takes no input; the HUD lays its own hit area over it.
class circular_minimap : public QWidget {
    Q_OBJECT
public:
    static constexpr double VIEW_RADIUS = 600.0;
    static constexpr QRgb MONSTER = 0xe0574c;
    static constexpr QRgb BOSS = 0xff8a3d;
    // Party members take their health colour, the own dot the own name's gold.
    static constexpr QRgb PARTY = combat_identity::PARTY_HEALTH;
    static constexpr QRgb PLAYER = 0xece4cf;
    static constexpr QRgb SELF = combat_identity::SELF_NAME;
    static constexpr const char* MARKER_PATH = "assets/ui/treasure/marker.png";

    struct Dot {
        QPointF offset;
        QColor color;
        double radius;
    };

    explicit circular_minimap(QWidget* parent = nullptr);

    // The entity store maps entity ids to world entities; the party ids are member ids.
    void update_view(const QJsonObject& map, const QJsonObject& own, const QHash<QString, WorldEntity>& entities,
                     const QSet<QString>& party_ids);
    void set_map_data(const QJsonObject& map) { _map = map; }
    const QJsonObject& map_data() const { return _map; }
    void set_treasure_points(const QList<QPointF>& points);
    const QList<QPointF>& treasure_points() const { return _treasure; }

    QPointF center_position() const { return _center; }
    double facing() const { return _facing; }
    const QList<Dot>& dots() const { return _dots; }
    double disc_radius() const;
    const QPixmap& floor() const { return _floor; }
    QRectF floor_region() const { return _region; }
    // How many times a floor picture was asked for: once per change of map or theme.
    int floor_loads() const { return _floor_loads; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _sync_floor();
    void _rebuild_dots(const QJsonObject& own, const QHash<QString, WorldEntity>& entities,
                       const QSet<QString>& party_ids);
    QPointF _offset_of(const QPointF& point) const;
    void _draw_treasure(class QPainter& painter, const QPointF& centre, double r);
    void _draw_arrow(class QPainter& painter, const QPointF& centre);

    QJsonObject _map;
    QPointF _center;
    double _facing = 0.0;
    QList<QPointF> _treasure;
    QList<Dot> _dots;
    QPixmap _floor;
    QRectF _region;
    QString _floor_key;
    bool _floor_key_set = false;
    int _floor_loads = 0;
};
