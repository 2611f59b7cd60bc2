/*
 * Keeps controls findable in two ways: by registered name in a table owned by the object, and by
 * tag through a view group shared across the program.
 */
#include "main_game/guide/guide_targets.h"

#include "core/game_view_groups.h"

void guide_targets::put(const QString& name, QWidget* target)
{
    if (target) {
        _targets.insert(name, target);
    } else {
        _targets.remove(name);
    }
}

QWidget* guide_targets::find(const QString& name) const
{
    return _targets.value(name).data();
}

QStringList guide_targets::names() const
{
    QStringList found;
    // A destroyed control leaves its key behind with a null pointer, so such entries are skipped
    // here.
    for (auto it = _targets.begin(); it != _targets.end(); ++it) {
        if (it.value()) {
            found << it.key();
        }
    }
    // Hash order is arbitrary; sorting makes the list repeatable.
    found.sort();
    return found;
}

QList<QWidget*> guide_targets::tagged(const QString& tag)
{
    QList<QWidget*> found;
    for (QObject* member : GameViewGroups::members(GROUP)) {
        auto* control = qobject_cast<QWidget*>(member);
        if (control && control->isVisible() && control->property(TAG_PROPERTY).toString() == tag) {
            found << control;
        }
    }
    return found;
}

void guide_targets::tag(QWidget* control, const QString& tag)
{
    control->setProperty(TAG_PROPERTY, tag);
    // Tagging a member again replaces its tag without joining twice.
    if (!GameViewGroups::contains(GROUP, control)) {
        GameViewGroups::join(GROUP, control);
    }
}
