#pragma once

#include "world/town/town_npc.h"
#include "world/town/town_plate_layer.h"

#include <QColor>
#include <QGraphicsObject>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMetaObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>

class FrameClock;
class MonotonicClock;
class QWidget;

// The portals and talkable NPCs of the current map: breathing rings under portals, name
// plates over portals and NPCs, a portal fired when the own character walks into it, and a
// tap on a portal or NPC turned into an immediate use or a walk that completes on arrival.
// Drawn between the ground layer and the sorted layer; its plates live on a layer of their
// own above the actors. Positions are logical map units unless view units are named.
class town_hotspots : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr double TRIGGER_COOLDOWN_MS = 1000;
    static constexpr double CLICK_PORTAL_MARGIN = 20;
    static constexpr double CLICK_DIRECT_REACH = 40;
    static constexpr double NPC_PICK_RADIUS = 60;
    static constexpr double NPC_TALK_DISTANCE = 160;
    static constexpr double PENDING_TIMEOUT_MS = 15000;
    static constexpr const char* HOME_MAP = "qingzhou_city";
    static constexpr const char* HOME_LABEL = "返回青州城";
    static constexpr double ACTOR_RADIUS = 16;
    static constexpr double CELL_SIZE = 64;
    static constexpr double APPROACH_REACHES[] = {56, 96, 136};
    static constexpr double DEFAULT_PORTAL_RADIUS = 56;
    static constexpr double MIN_PORTAL_RADIUS = 8;
    static constexpr const char* SAFE_ZONE_TIP = "已进入安全区，此地禁止私斗";
    static QColor DOOR_COLOR() { return QColor::fromRgbF(1.0f, 0.84f, 0.46f); }
    static QColor EXIT_COLOR() { return QColor::fromRgbF(0.55f, 0.9f, 0.95f); }

    struct Portal {
        QString id;
        QString name;
        QString label;
        QPointF center;
        double radius = DEFAULT_PORTAL_RADIUS;
        QString to;
        bool exit = false;
        QColor color() const { return exit ? EXIT_COLOR() : DOOR_COLOR(); }
    };
    struct Action {
        QString caption;
        QString action_id;
        bool enabled = true;
    };

    town_hotspots(FrameClock& clock, MonotonicClock& time, QGraphicsItem* parent = nullptr);
    ~town_hotspots() override;

    // Walks the own character to a logical point; false when the walk was refused.
    std::function<bool(QPointF)> mover;
    // The own character's position, or none while it cannot act.
    std::function<std::optional<QPointF>()> own_position;

    // The layer of the name plates, to be added to the scene beside this item (the scene
    // owns it from then on).
    town_plate_layer* plate_layer() const { return _plates; }

    void setup(const QJsonObject& map, const QList<TownNpc>& npcs);
    void clear();
    bool active() const { return !_portals.isEmpty() || !_npcs.isEmpty(); }
    void track(std::optional<QPointF> position, double now_ms);
    // point: view units. now_ms: the monotonic clock's time when not given.
    bool handle_click(QPointF point, std::optional<QPointF> own, std::optional<double> now_ms = std::nullopt);
    // Talks to the NPC at once within reach, else walks to it and talks on arrival.
    void approach(const TownNpc& npc, std::optional<QPointF> own, std::optional<double> now_ms = std::nullopt);
    void cancel_pending();

    bool walkable(QPointF p) const;
    QPointF approach_point(QPointF q) const;
    std::optional<TownNpc> pick_npc(QPointF view_point) const;
    std::optional<Portal> pick_portal(QPointF view_point) const;

    static QList<Action> actions_for(const QString& feature);
    // The NPC dialog body ("NpcDialog"); the callback gets the action id of a pressed button.
    static QWidget* build_dialog(const TownNpc& npc, std::function<void(const QString&)> callback);

    const QList<Portal>& portals() const { return _portals; }
    const QList<TownNpc>& npcs() const { return _npcs; }
    const QString& map_id() const { return _map_id; }
    bool safe_zone() const { return _safe; }
    bool armed(const QString& portal_id) const { return _armed.value(portal_id); }
    const QString& pending_portal() const { return _pending_portal; }
    const std::optional<TownNpc>& pending_npc() const { return _pending_npc; }
    double phase() const { return _phase; }
    bool running() const { return bool(_frame_connection); }

    QRectF boundingRect() const override { return _bounds; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

Q_SIGNALS:
    void portal_requested(const QString& portal_id);
    void npc_activated(const TownNpc& npc);
    void tip_requested(const QString& message);

private:
    void _read_portals(const QJsonArray& entries);
    void _add_plates();
    void _on_frame(double seconds);
    void _fire(const Portal& portal, double now_ms);
    bool _cooled_down(double now_ms) const { return now_ms - _last_trigger_ms >= TRIGGER_COOLDOWN_MS; }
    void _expire_pending(double now_ms);

    FrameClock& _clock;
    MonotonicClock& _time;
    QPointer<town_plate_layer> _plates;
    QMetaObject::Connection _frame_connection;
    QList<Portal> _portals;
    QList<TownNpc> _npcs;
    QList<QRectF> _obstacles;
    QSizeF _map_size;
    QString _map_id;
    bool _safe = false;
    QHash<QString, bool> _armed;
    double _last_trigger_ms = -100000;
    QString _pending_portal;
    std::optional<TownNpc> _pending_npc;
    double _pending_since_ms = 0;
    double _phase = 0;
    QRectF _bounds;
};
