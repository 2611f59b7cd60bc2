#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

// The controls the tutorial guide may point at, by name. The play screen names its own
// (`SafeArea`, `QuestButton`, `WorldTab`, `PageHost`, `IdleButton`, `BattleInput`, the skill
// slots); pages and panels the screen does not know tag theirs instead: they join the view
// group "guide_target" and carry the dynamic property `guide_target` with the tag.
// A target that is destroyed is simply no longer found.
class guide_targets {
public:
    static constexpr const char* GROUP = "guide_target";
    static constexpr const char* TAG_PROPERTY = "guide_target";

    // Registers or replaces the control of a name; nullptr removes the name.
    void put(const QString& name, QWidget* target);
    // The named control while it lives, else nullptr.
    QWidget* find(const QString& name) const;
    QStringList names() const;

    // The living, visible members of the view group whose tag is `tag`, in the order they joined.
    static QList<QWidget*> tagged(const QString& tag);
    // Joins the group with a tag, for controls built outside the play screen.
    static void tag(QWidget* control, const QString& tag);

private:
    QHash<QString, QPointer<QWidget>> _targets;
};
