/*
 * Looks up in the manifest's sections which unit draws an entity, how that unit's sheets are laid
 * out, which body action a skill plays and which effect sheet fits an event. The constructor only
 * splits the manifest; the choices are made per call, from the most specific source to a fixed
 * default. Layouts are the exception: they are cached in a mutable hash, so even const use from
 * several threads would need a lock.
 */
#include "world/effects/combat_ink_manifest.h"

#include "core/json_helpers.h"
#include "world/effects/combat_art.h"

#include <QJsonArray>

namespace {

// A section listed either as an object keyed by id or as a list of ids.
QSet<QString> id_set(const QJsonValue& section)
{
    QSet<QString> ids;
    if (section.isObject()) {
        const QStringList keys = section.toObject().keys();
        ids = QSet<QString>(keys.begin(), keys.end());
    }
    // toArray is empty for an object, so just one of the two forms adds ids; a missing section
    // gives an empty set.
    for (const QJsonValue& id : section.toArray()) {
        ids.insert(id.toString());
    }
    return ids;
}

QString sheet(const QString& folder, const QString& id)
{
    return QString(combat_art::FOLDER) + folder + "/" + id + ".png";
}

const QStringList PLAYER_PROFESSIONS = {"tiangang", "sword", "talisman", "lingzhu"};

}  // namespace

CombatInkManifest::CombatInkManifest(const QJsonObject& manifest)
    : _units(json::object(manifest, "units")),
      _skills(json::object(manifest, "skills")),
      _buffs(id_set(manifest.value("buffs"))),
      _common(id_set(manifest.value("common"))),
      _basic_by_profession(json::object(manifest, "basic_by_profession"))
{
}

QString CombatInkManifest::unit(const QJsonObject& entity) const
{
    // Settled before any name lookup, so a player who is named like a monster keeps a human body.
    if (json::text(entity, "kind") == "player") {
        return _player_unit(entity);
    }
    QString name = json::text(entity, "name");
    for (const QString& prefix : combat_art::SPECIAL_PREFIXES) {
        if (name.startsWith(prefix)) {
            name = name.mid(prefix.size());
            // At most one prefix is removed, the first in the list that matches.
            break;
        }
    }
    // A known monster name wins over the record's species and is used without checking that the
    // manifest lists the unit.
    if (const auto monster = combat_art::MONSTERS.find(name); monster != combat_art::MONSTERS.end()) {
        return *monster;
    }
    const QString species = json::text(entity, "species");
    // The appearance counts only when the species is empty. A species the manifest lacks goes
    // straight to the fallback below.
    const QString own = species.isEmpty() ? json::text(entity, "appearance") : species;
    if (!own.isEmpty() && _units.contains(own)) {
        return own;
    }
    // Townsfolk are people: a beast body on a shopkeeper tells the player it is a monster.
    return combat_art::is_person(json::text(entity, "kind")) ? _player_unit(entity) : QStringLiteral("boar");
}

QString CombatInkManifest::_player_unit(const QJsonObject& entity) const
{
    const QString profession = json::text(entity, "profession");
    // "sword" with appearance "female" gives "sword_female"; an unknown or empty profession gives
    // "mortal", and any appearance other than "female" gives "_male".
    const QString school = PLAYER_PROFESSIONS.contains(profession) ? profession : QStringLiteral("mortal");
    return school + (json::text(entity, "appearance") == "female" ? "_female" : "_male");
}

const CombatInkUnitLayout& CombatInkManifest::layout(const QString& unit) const
{
    auto known = _layouts.find(unit);
    if (known == _layouts.end()) {
        // Adding a unit can move the hash's entries, so a caller shouldn't keep the returned
        // reference across a call for another unit.
        known = _layouts.insert(unit, CombatInkUnitLayout::from_unit(json::object(_units, unit)));
    }
    return *known;
}

QString CombatInkManifest::skill_action(const QString& skill) const
{
    const QJsonObject entry = json::object(_skills, combat_art::field_skill(skill));
    return json::text(entry, "body_action", QStringLiteral("cast"));
}

QString CombatInkManifest::effect_path(const QString& id, const QString& kind, const QJsonObject& source) const
{
    QString effect = combat_art::field_skill(id);
    if (_skills.contains(effect)) {
        // effect is passed both as the id and as the place for the next id. That works because
        // _trigger_or_sheet writes to it only after its last use of id. When no path comes back,
        // effect holds the trigger and the lookups below use that instead of the skill.
        const QString path = _trigger_or_sheet(effect, &effect);
        if (!path.isEmpty()) {
            return path;
        }
    }
    if (_buffs.contains(effect)) {
        return sheet("buffs", effect);
    }
    if (_common.contains(effect)) {
        return sheet("common", effect);
    }
    // Reached when the id is in no section: hits and basic attacks still get a common sheet, other
    // kinds none.
    if (kind == "hit") {
        return sheet("common", "hit");
    }
    if (kind == "swing" || kind == "projectile") {
        return sheet("common", _basic_attack(source));
    }
    return {};
}

// The sheet a listed skill names directly, or an empty text with the id to look up next.
QString CombatInkManifest::_trigger_or_sheet(const QString& id, QString* next_id) const
{
    const QJsonObject skill = json::object(_skills, id);
    // An active skill has a sheet of its own; for the others the trigger's prefix picks the
    // folder. A trigger "buff_x" gives x.png in "buffs", while one without a known prefix is
    // handed back through next_id.
    if (json::text(skill, "kind") == "active") {
        return sheet("skills", id);
    }
    const QString trigger = json::text(skill, "trigger_effect");
    if (trigger.startsWith("skill_")) {
        return sheet("skills", trigger.mid(6));
    }
    if (trigger.startsWith("buff_")) {
        return sheet("buffs", trigger.mid(5));
    }
    *next_id = trigger;
    return {};
}

QString CombatInkManifest::_basic_attack(const QJsonObject& source) const
{
    const bool player = json::text(source, "kind") == "player";
    // A player's profession is taken as sent; only a record without the field counts as mortal.
    const QString key =
        !player ? QStringLiteral("monster")
                : (source.contains("profession") ? json::text(source, "profession") : QStringLiteral("mortal"));
    // A profession that has no entry in the section gets "basic_fist", and so does a monster when
    // the "monster" key is absent.
    return json::text(_basic_by_profession, key, QStringLiteral("basic_fist"));
}
