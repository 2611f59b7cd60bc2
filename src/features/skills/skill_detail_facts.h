#pragma once

#include <QJsonObject>
#include <QString>

class GameSkillLoadout;

// What one render of the skill detail card knows about its skill: the catalog definition,
// the character's level of it and the kind of skill it is, which decides the card's parts.
struct skill_detail_facts {
    static constexpr int DEFAULT_MAX_LEVEL = 5;

    const GameSkillLoadout* model = nullptr;
    QString id;
    QJsonObject skill;
    int level = 0;
    int max_level = DEFAULT_MAX_LEVEL;
    bool active = false;
    bool gongfa = false;
    bool artifact = false;
    bool listed = false;

    static skill_detail_facts of(const GameSkillLoadout& model, const QString& id);

    bool active_gongfa() const { return gongfa && active; }
    bool passive_gongfa() const { return gongfa && !active; }
    bool learned() const { return level > 0; }
    bool at_max() const { return level >= max_level; }
    // The bar the skill goes into: "active" unless the definition says "passive".
    QString bar() const;
    // "主动" or "被动", by the bar.
    QString bar_name() const;
    QString profession() const;
};
