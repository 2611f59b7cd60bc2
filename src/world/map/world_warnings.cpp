/*
 * Logs each distinct message text one time, remembering those already told in a set that lives for
 * the whole run.
 */
#include "world/map/world_warnings.h"

#include "core/log_categories.h"

#include <QSet>

namespace world_warnings {

void once(const QString& message)
{
    static QSet<QString> told;
    if (!told.contains(message)) {
        told.insert(message);
        qCWarning(vt_world).noquote() << message;
    }
}

}  // namespace world_warnings
