/*
 * Turns the automation section of the game snapshot into form values and form values back into a
 * request. server_values fills the gaps on the way in, and wire forces types and ranges on the way
 * out. page_values passes through wire too, so two sets of values are compared in the form in
 * which they would be sent.
 */
#include "features/settings/automation_record.h"

#include "core/json_helpers.h"
#include "data/potion_catalog.h"
#include "features/settings/loot_rule.h"

#include <QJsonArray>
#include <algorithm>

// The three loot_rules keys have no entry here; wire supplies them when they are missing.
const QJsonObject automation_record::DEFAULTS{
    {"attack_players", false},
    {"attack_red", false},
    {"priority", "nearest"},
    {"radius", DEFAULT_RADIUS},
    {"disable_skills", false},
    {"salvage_rank", 0},
    {"salvage_below_realm", false},
    {"auto_potion", false},
    {"potion_hp_below", potion_catalog::DEFAULT_HP_BELOW},
    {"potion_mp_below", potion_catalog::DEFAULT_MP_BELOW},
    {"potion_priority", QJsonArray()},
};

// The nine keys here and the five in LOOT_KEYS do not overlap and together make up what wire
// writes. A new key has to be added to wire and to one of the lists, or page_values will miss it.
const QStringList automation_record::COMBAT_KEYS{"attack_players",  "attack_red",      "priority",
                                                 "radius",          "disable_skills",  "auto_potion",
                                                 "potion_hp_below", "potion_mp_below", "potion_priority"};

const QStringList automation_record::LOOT_KEYS{"loot_rules_version", "loot_rules_enabled", "loot_rules", "salvage_rank",
                                               "salvage_below_realm"};

QJsonObject automation_record::server_values(const QJsonObject& section)
{
    QJsonObject values = DEFAULTS;
    for (auto it = section.begin(); it != section.end(); ++it) {
        values.insert(it.key(), it.value());
    }
    // A radius of 0 counts as unset and becomes 700.
    if (json::integer(values, "radius") == 0) {
        values.insert("radius", DEFAULT_RADIUS);
    }
    if (json::text(values, "priority").isEmpty()) {
        values.insert("priority", "nearest");
    }
    if (json::integer(values, "potion_hp_below") <= 0) {
        values.insert("potion_hp_below", potion_catalog::DEFAULT_HP_BELOW);
    }
    // Tests the section and not values, where the defaults have already put the key. A section
    // with an HP limit but no MP limit reads as MP 0; with neither, the default applies. An
    // explicit 0 is kept, unlike for HP.
    if (!section.contains("potion_mp_below")) {
        values.insert("potion_mp_below", section.contains("potion_hp_below") ? 0 : potion_catalog::DEFAULT_MP_BELOW);
    }
    return values;
}

// Limits are clamped, not refused: an HP limit of 5 is sent as 10 and 95 as 90, while MP may go
// down to 0.
QJsonObject automation_record::wire(const QJsonObject& values)
{
    QJsonObject out{
        {"priority", json::text(values, "priority", "nearest")},
        {"radius", json::integer(values, "radius", DEFAULT_RADIUS)},
        {"salvage_rank", json::integer(values, "salvage_rank")},
        {"loot_rules_version", json::integer(values, "loot_rules_version")},
        {"potion_hp_below",
         std::clamp<qint64>(json::integer(values, "potion_hp_below", potion_catalog::DEFAULT_HP_BELOW), HP_MIN,
                            HP_MAX)},
        {"potion_mp_below",
         std::clamp<qint64>(json::integer(values, "potion_mp_below", potion_catalog::DEFAULT_MP_BELOW), 0, MP_MAX)},
        {"potion_priority", QJsonArray::fromStringList(potion_catalog::priority_wire(values.value("potion_priority")))},
        {"loot_rules", loot_rule::wire_list(values.value("loot_rules"))},
    };
    for (const char* key : {"attack_players", "attack_red", "disable_skills", "salvage_below_realm",
                            "loot_rules_enabled", "auto_potion"}) {
        out.insert(key, json::boolean(values, key));
    }
    return out;
}

QJsonObject automation_record::page_values(const QJsonObject& values, bool loot_page)
{
    const QJsonObject full = wire(values);
    QJsonObject out;
    for (const QString& key : page_keys(loot_page)) {
        out.insert(key, full.value(key));
    }
    return out;
}
