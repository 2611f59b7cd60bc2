/*
 * Keeps a process-wide table from group name to weak pointers, so membership never keeps a view
 * alive. Every lookup goes through living(), which first drops the destroyed members of that group
 * and creates an empty group for a name not seen before.
 */
#include "core/game_view_groups.h"

#include <QHash>
#include <QPointer>
#include <QVariant>

namespace {

using Members = QList<QPointer<QObject>>;

QHash<QString, Members>& groups()
{
    static QHash<QString, Members> registry;
    return registry;
}

// The group's members with the destroyed ones dropped.
Members& living(const QString& group)
{
    Members& members = groups()[group];
    members.removeIf([](const QPointer<QObject>& member) { return member.isNull(); });
    return members;
}

}  // namespace

void GameViewGroups::join(const QString& group, QObject* member)
{
    // Joining twice keeps the first entry and its place in the order.
    if (member != nullptr && !contains(group, member)) {
        living(group).append(member);
    }
}

void GameViewGroups::leave(const QString& group, QObject* member)
{
    living(group).removeIf([member](const QPointer<QObject>& held) { return held == member; });
}

bool GameViewGroups::contains(const QString& group, const QObject* member)
{
    for (const QPointer<QObject>& held : living(group)) {
        if (held == member) {
            return true;
        }
    }
    return false;
}

QList<QObject*> GameViewGroups::members(const QString& group)
{
    QList<QObject*> found;
    for (const QPointer<QObject>& held : living(group)) {
        found.append(held.data());
    }
    return found;
}

bool GameViewGroups::any_visible(const QString& group)
{
    // Walks a copy of the list, so the property reads do not run over the registry itself. A
    // member without a "visible" property counts as hidden.
    for (QObject* member : members(group)) {
        if (member->property("visible").toBool()) {
            return true;
        }
    }
    return false;
}
