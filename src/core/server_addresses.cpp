/*
 * Builds each server address from configuration on every call, so nothing is cached here. Trimming
 * comes before the test for emptiness where a fallback list or host is used, so a setting of
 * blanks counts as unset there.
 */
#include "core/server_addresses.h"

#include "core/client_config.h"

namespace server_addresses {

namespace {

// Cuts one slash only: "host//" becomes "host/".
QString chop_one_slash(QString text)
{
    if (text.endsWith('/')) {
        text.chop(1);
    }
    return text;
}

QString first_set(std::initializer_list<QString> candidates)
{
    for (const QString& candidate : candidates) {
        if (!candidate.isEmpty()) {
            return candidate;
        }
    }
    return {};
}

}  // namespace

QString api_base()
{
    // The slash is cut before the test, so a lone "/" also falls back to the local server.
    const QString base = chop_one_slash(ClientConfig::text_with_env("VT_API_BASE_URL", "game/api_base_url"));
    return base.isEmpty() ? QString(LOCAL_SERVER) : base;
}

QString update_origin()
{
    return chop_one_slash(first_set({ClientConfig::text("game/update_base_url").trimmed(),
                                     ClientConfig::text("game/api_base_url").trimmed(), LOCAL_SERVER}));
}

QString release_root()
{
    return chop_one_slash(ClientConfig::text("game/update_base_url").trimmed());
}

QString download_origin()
{
    const QString host = ClientConfig::text("game/download_host").trimmed();
    return host.isEmpty() ? QString() : "https://" + host;
}

QString mirror()
{
    return chop_one_slash(ClientConfig::text("game/update_cdn_url", download_origin()).trimmed());
}

}  // namespace server_addresses
