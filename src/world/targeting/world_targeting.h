#pragma once

#include "world/targeting/world_targeting_rules.h"
#include "world/town/town_npc.h"

#include <QJsonObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class GameWorldActor;
class GameWorldPresenter;
class MonotonicClock;
class guide_ring;
class skill_aim_indicator;

// The world view's input and targeting: taps on the map, target switching, the attack on the
// selection, the skill and dodge aim previews, and the tutorial guide's ring and screen
// points. The presenter owns one and hands its operations through; the choices themselves
// are the plain functions of world_targeting_rules. Main thread only.
class WorldTargeting {
public:
    static constexpr double SWITCH_RADIUS = 700.0;
    static constexpr double SWITCH_RESET = 2500.0;  // milliseconds without a switch that end the walk
    static constexpr double AIM_DEAD_ZONE = 0.22;
    static constexpr double TAP_REACH = 38.0;    // view units around a body point
    static constexpr double BODY_HEIGHT = 28.0;  // the body point above the feet, view units
    static constexpr double GUIDE_MARK = 60.0;   // side of the guide's monster square, pixels at zoom 1
    static inline const QJsonObject DODGE_PREVIEW{
        {"range", 200.0}, {"radius", 24.0}, {"shape", "line"}, {"dash", true}};

    // Whether the town hotspots took a tap: the map point (view units) and the own logical
    // position when there is one.
    using HotspotClick = std::function<bool(QPointF map_point, std::optional<QPointF> own_logical)>;
    // A tap on a townsperson the server streams (an entity of kind "npc"): talked to, never attacked.
    using NpcApproach = std::function<void(const TownNpc& npc, std::optional<QPointF> own_logical)>;

    // Makes the aim preview and the guide ring; the view adds them to its scene in its layer
    // order (the ring under the destination marker, the preview over the warning zones).
    WorldTargeting(GameWorldPresenter& view, MonotonicClock& time);

    // Offered every tap first; none takes no tap.
    HotspotClick hotspot_click;
    NpcApproach npc_approach;

    void move_player_to(QPointF normalised);
    QString switch_target();
    void attack_selected();
    void show_skill_aim(const QJsonObject& skill, QPointF offset, bool aiming, const QString& mode, bool cancel);
    void show_dodge_aim(QPointF offset, bool cancel);
    const QString& skill_aim_target() const { return _aim_target; }
    void clear_skill_aim();
    void set_guide_ring(bool enabled);
    QPointF guide_screen_position() const;
    QRectF guide_monster_region() const;
    // Per frame: keeps the preview on the own character and the guide ring on its point.
    void advance(double seconds);

    skill_aim_indicator* indicator() const { return _indicator; }
    guide_ring* ring() const { return _ring; }
    const QStringList& switch_history() const { return _history; }

private:
    bool _hostile(const GameWorldActor* actor) const;
    QList<world_targeting_rules::candidate> _hostile_candidates() const;
    std::optional<world_targeting_rules::candidate> _hostile_selection() const;
    QString _pick_aim_target(QPointF origin, QPointF point, double reach) const;
    QString _default_aim_target(QPointF origin, double reach, const QString& mode) const;
    QPointF _to_screen(QPointF drawn) const;
    void _place_ring();

    GameWorldPresenter& _view;
    MonotonicClock& _time;
    skill_aim_indicator* _indicator = nullptr;
    guide_ring* _ring = nullptr;
    QStringList _history;
    double _last_switch = -100000.0;
    QString _aim_target;
    bool _ring_wanted = false;
};
