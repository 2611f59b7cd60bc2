/*
 * Refuses empty ids, the two dot names and control characters; a slash passes, since
 * percent-encoding covers it.
 */
#include "core/path_segment.h"

#include <algorithm>

namespace path_segment {

bool is_single(const QString& id)
{
    if (id.isEmpty() || id == "." || id == "..") {
        return false;
    }
    return std::none_of(id.begin(), id.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

}  // namespace path_segment
