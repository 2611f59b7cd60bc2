/*
 * Builds the https origin from the configured host; blank text gives an empty string.
 */
#include "core/download_host.h"

#include "core/client_config.h"

namespace download_host {

QString origin()
{
    const QString host = ClientConfig::text("game/download_host").trimmed();
    return host.isEmpty() ? QString() : "https://" + host;
}

}  // namespace download_host
