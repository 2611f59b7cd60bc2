/*
 * Maps names to weak pointers: a later put() replaces the earlier object, and an unknown name
 * finds a null pointer.
 */
#include "core/global_objects.h"

#include <QHash>
#include <QPointer>

namespace {

QHash<QString, QPointer<QObject>>& registry()
{
    static QHash<QString, QPointer<QObject>> objects;
    return objects;
}

}  // namespace

void GlobalObjects::put(const QString& name, QObject* object)
{
    registry().insert(name, object);
}

QObject* GlobalObjects::find(const QString& name)
{
    return registry().value(name).data();
}
