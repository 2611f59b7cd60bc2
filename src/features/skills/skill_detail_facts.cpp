/*
 * Collects in one go what the detail card asks about a skill, so that all its sections work from
 * the same level and kind.
 */
#include "features/skills/skill_detail_facts.h"

#include "client/state/game_skill_loadout.h"
#include "core/json_helpers.h"

#include <algorithm>
#include <limits>

skill_detail_facts skill_detail_facts::of(const GameSkillLoadout& model, const QString& id)
{
    skill_detail_facts facts;
    // Only borrowed: the facts must not outlive the loadout they were taken from.
    facts.model = &model;
    facts.id = id;
    facts.skill = model.catalog().find_skill(id);
    facts.level = model.level(id);
    constexpr qint64 MOST = std::numeric_limits<int>::max();
    // Clamped while still 64 bits wide, so a negative maximum becomes 0 and an oversized one the
    // largest int instead of wrapping in the cast.
    facts.max_level =
        static_cast<int>(std::clamp(json::integer(facts.skill, "max_level", DEFAULT_MAX_LEVEL), qint64{0}, MOST));
    facts.active = json::text(facts.skill, "kind") == "active";
    facts.gongfa = GameSkillLoadout::is_gongfa(facts.skill);
    facts.artifact = GameSkillLoadout::is_artifact_skill(facts.skill);
    facts.listed = GameSkillLoadout::listed(facts.skill);
    return facts;
}

QString skill_detail_facts::bar() const
{
    // Any kind other than "passive", even a missing one, goes to the active bar, whereas the
    // active flag needs the exact word "active".
    return json::text(skill, "kind") == "passive" ? QStringLiteral("passive") : QStringLiteral("active");
}

QString skill_detail_facts::bar_name() const
{
    return bar() == "passive" ? QStringLiteral("被动") : QStringLiteral("主动");
}

QString skill_detail_facts::profession() const
{
    return json::text(skill, "profession");
}
