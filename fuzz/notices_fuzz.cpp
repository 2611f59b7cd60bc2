// The published release notes as the notice list takes them, and the newest id it keeps.
#include "fuzz_support.h"

#include "core/frame_clock.h"
#include "core/json_helpers.h"
#include "features/notices/update_notices.h"

#include <QJsonArray>
#include <QJsonDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensure_application();
    // A clock that never steps: the notice list must not fetch from the network here.
    static FrameClock idle_clock;
    static update_notices notices(nullptr, &idle_clock);
    const QJsonDocument document = QJsonDocument::fromJson(fuzz::bytes(data, size));
    notices.accept(document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()));
    notices.latest_id();
    return 0;
}
