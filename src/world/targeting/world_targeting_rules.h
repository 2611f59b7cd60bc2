#pragma once

#include <QList>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class WorldEntity;

// The choices of targeting and aiming as plain functions over positions, so the world view's
// rules can be checked without a scene. Positions are logical map units unless a function
// says otherwise; candidate lists keep the order in which the actors entered the map, which
// settles ties.
namespace world_targeting_rules {

struct candidate {
    QString id;
    QPointF position;

    bool operator==(const candidate&) const = default;
};

// Whether targeting may take this entity. Dead entities and the own one never; monsters
// always; players only while players may be fought and never party members.
bool hostile(const WorldEntity& entity, bool own, bool players_fightable, const QSet<QString>& party_ids);

// The body nearest the point and strictly closer than reach; empty when none (view units).
QString nearest_body(const QList<candidate>& bodies, QPointF point, double reach);

// The ids within radius of the origin, nearest first, equal distances in id order.
QStringList switch_order(const QList<candidate>& candidates, QPointF origin, double radius);

// The next target of a switch walk over order (never empty). history collects what the
// walk visited; it is cleared when everything in order was visited.
QString next_switch(const QStringList& order, QStringList& history, const QString& selected);

// Of the candidates within reach + 24 of the origin, the one nearest the point; empty when none.
QString pick(const QList<candidate>& candidates, QPointF origin, QPointF point, double reach);

// The target a skill takes without a directed aim, by target mode ("manual", "nearest",
// anything else is "smart"). selected: the selection when it is hostile.
QString default_target(const QList<candidate>& candidates, const std::optional<candidate>& selected, QPointF origin,
                       double reach, const QString& mode);

// A stick offset (screen direction, y down) as a logical direction.
QPointF heading(QPointF offset);
// The aim point relative to the caster: along the stick, at the stick's share of the reach.
QPointF aim_vector(QPointF offset, double reach);

// Of points normalised to the view, the index of the one inside the central box nearest the
// view's centre (the first on equal distances); none when no point lies inside.
std::optional<qsizetype> central_point(const QList<QPointF>& points);

}  // namespace world_targeting_rules
