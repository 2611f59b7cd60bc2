#pragma once

#include "ui/skill_panel_screens.h"

// The skill panel's dialog contents: the skill detail view and the profession chooser.
class skill_detail_screens : public skill_panel_screens {
public:
    static skill_detail_screens& instance();

    QWidget* detail_view(GameSkillLoadout* model, const QString& skill_id) override;
    QWidget* profession_chooser(const QJsonObject& profession, GameSkillLoadout* model,
                                const QString& appearance_id) override;
};
