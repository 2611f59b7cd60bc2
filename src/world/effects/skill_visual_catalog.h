#pragma once

#include <QHash>
#include <QString>

// The three values of a skill's visual profile that the skill effects layer reads.
struct SkillVisualProfile {
    int radius = 0;          // px: size of `hit` effects
    double cast_time = 0.0;  // s: life of `cast` effects
    int speed = 0;           // logical map units a second of a projectile; 0 for the layer's default
    bool operator==(const SkillVisualProfile&) const = default;
};

// The visual profiles of skills, passive effects, monster skills and buffs, built into the
// client. Field and boss skills are looked up after their remap onto the mist skills.
class skill_visual_catalog {
public:
    static const QHash<QString, SkillVisualProfile> ENTRIES;
    // What an id without a row plays with.
    static constexpr SkillVisualProfile DEFAULT_PROFILE{0, 0.0, 650};

    // The row of an id (after the field-skill remap), or the default profile.
    static SkillVisualProfile profile(const QString& id);

    skill_visual_catalog() = delete;
};
