/*
 * Supplies simple dialog contents behind the skill_panel_screens interface: each call builds a
 * fresh widget, tags it with the id it stands for and adds the description text.
 */
#include "ui/skill_panel_screens.h"

#include "client/state/game_skill_loadout.h"
#include "core/json_helpers.h"
#include "ui/game_dialog_content.h"

#include <QWidget>

namespace {

class placeholder_screens : public skill_panel_screens {
public:
    QWidget* detail_view(GameSkillLoadout* model, const QString& skill_id) override
    {
        QWidget* content = GameDialogContent::new_content();
        content->setProperty("skill_id", skill_id);
        // The model is dereferenced unchecked, so it must not be null here; profession_chooser
        // ignores its model.
        const QJsonObject skill = model->catalog().find_skill(skill_id);
        GameDialogContent::add_description(content, json::text(skill, "description"));
        return content;
    }

    QWidget* profession_chooser(const QJsonObject& profession, GameSkillLoadout*, const QString&) override
    {
        QWidget* content = GameDialogContent::new_content();
        content->setProperty("profession", json::text(profession, "id"));
        GameDialogContent::add_description(content, json::text(profession, "description"));
        return content;
    }
};

}  // namespace

skill_panel_screens& skill_panel_screens::placeholders()
{
    // Built on the first call and shared by all callers, which works because the class holds no
    // state.
    static placeholder_screens screens;
    return screens;
}
