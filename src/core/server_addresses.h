#pragma once

#include <QString>

// Every server address the client talks to, each read with its own precedence (environment
// variable where one applies, then configuration key, then built-in default) and with one
// trailing "/" cut, so no caller builds an address from keys of its own.
namespace server_addresses {

// The local development server: the fallback of the API base and the update origin.
inline constexpr const char* LOCAL_SERVER = "http://127.0.0.1:8080";

// VT_API_BASE_URL when set, else `game/api_base_url`, else the local server.
QString api_base();
// `game/update_base_url`, else `game/api_base_url`, else the local server; the environment
// override of the API base does not move the patches.
QString update_origin();
// `game/update_base_url` alone: without it there is no client release to look for (empty).
QString release_root();
// "https://<game/download_host>", or empty when no download host is configured. Full client
// packages come only from it.
QString download_origin();
// `game/update_cdn_url`, by default the download host: where patch segments are mirrored.
QString mirror();

}  // namespace server_addresses
