#pragma once

#include <QString>

// The configured download host (`game/download_host`, host and optional port). Full client
// packages come only from it, and it is the default mirror of resource patches.
namespace download_host {

// "https://<host>", or empty when no download host is configured.
QString origin();

}  // namespace download_host
