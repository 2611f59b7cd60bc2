#pragma once

#include <QJsonObject>
#include <QString>

class GameSkillLoadout;
class QWidget;

// The dialog contents the skill panel opens: the skill detail view and the profession
// chooser. Each is a new control that the page's host shows in its modal dialog and owns.
class skill_panel_screens {
public:
    virtual ~skill_panel_screens() = default;

    virtual QWidget* detail_view(GameSkillLoadout* model, const QString& skill_id) = 0;
    virtual QWidget* profession_chooser(const QJsonObject& profession, GameSkillLoadout* model,
                                        const QString& appearance_id) = 0;

    // Stand-ins used until those screens exist: a short text naming what would be shown.
    static skill_panel_screens& placeholders();
};
