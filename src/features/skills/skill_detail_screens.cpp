/*
 * Creates the two dialog contents without a parent, so the caller has to take ownership. The
 * detail view only gets its fields here, while the chooser is also set up.
 */
#include "features/skills/skill_detail_screens.h"

#include "client/state/game_skill_loadout.h"
#include "features/skills/skill_detail_view.h"
#include "ui/art/profession_preview.h"

QWidget* skill_detail_screens::detail_view(GameSkillLoadout* model, const QString& skill_id)
{
    auto* view = new skill_detail_view;
    view->model = model;
    view->skill_id = skill_id;
    return view;
}

QWidget* skill_detail_screens::profession_chooser(const QJsonObject& profession, GameSkillLoadout* model,
                                                  const QString& appearance_id)
{
    auto* chooser = new profession_preview;
    chooser->profession = profession;
    chooser->model = model;
    // An empty id leaves the chooser's own initial appearance in place. The fields are filled
    // before setup() runs.
    if (!appearance_id.isEmpty()) chooser->appearance_id = appearance_id;
    chooser->setup();
    return chooser;
}
