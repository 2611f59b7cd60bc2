#pragma once

#include "world/effects/combat_ink_unit_layout.h"

#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>

// The combat ink manifest as the resolver reads it: which unit draws an entity, how a unit's
// sheets are laid out, which body action a skill plays and which effect sheet an event
// shows. A missing section counts as empty, so every lookup falls back to its default.
class CombatInkManifest {
public:
    CombatInkManifest() = default;
    explicit CombatInkManifest(const QJsonObject& manifest);

    // The unit id that draws a world entity record.
    QString unit(const QJsonObject& entity) const;
    // Worked out on the first question about a unit and kept.
    const CombatInkUnitLayout& layout(const QString& unit) const;
    QString skill_action(const QString& skill) const;
    // Path of the effect sheet of an event, or an empty text when it shows none.
    QString effect_path(const QString& id, const QString& kind = {}, const QJsonObject& source = {}) const;
    const QSet<QString>& buffs() const { return _buffs; }

private:
    QString _player_unit(const QJsonObject& entity) const;
    QString _trigger_or_sheet(const QString& id, QString* next_id) const;
    QString _basic_attack(const QJsonObject& source) const;

    QJsonObject _units;
    QJsonObject _skills;
    QSet<QString> _buffs;
    QSet<QString> _common;
    QJsonObject _basic_by_profession;
    mutable QHash<QString, CombatInkUnitLayout> _layouts;
};
