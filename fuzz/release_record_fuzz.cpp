// The full client's release record as the release check reads it, for both platforms.
#include "fuzz_support.h"

#include "bootstrap/full_client_update.h"
#include "core/client_config.h"
#include "core/json_helpers.h"

#include <QJsonDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensure_application();
    // A static initialiser runs once per process, so the download host is set before the first
    // record is validated and stays the same for all later inputs.
    static const bool configured = [] {
        ClientConfig::set_value("game/download_host", "downloads.example.test");
        return true;
    }();
    Q_UNUSED(configured);
    bool parsed = false;
    const QJsonObject record = json::parse_object(fuzz::bytes(data, size), &parsed);
    // Input that did not parse as an object stops here.
    if (parsed) {
        FullClientUpdate::validated(record, 100, "Android");
        FullClientUpdate::validated(record, 100, "Windows");
    }
    return 0;
}
