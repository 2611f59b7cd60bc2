#pragma once

#include <QJsonObject>
#include <QString>

class GameSkillLoadout;
class QWidget;

// The dialog contents the skill panel opens: the skill detail view and the profession
// chooser. Each is a new control that the page's host shows in its modal dialog and owns.
class skill_detail_screens {
public:
    static QWidget* detail_view(GameSkillLoadout* model, const QString& skill_id);
    static QWidget* profession_chooser(const QJsonObject& profession, GameSkillLoadout* model,
                                       const QString& appearance_id);

    skill_detail_screens() = delete;
};
