#include "modules/http_curl/curl_http_library.h"

#include "modules/http_curl/curl_fetch.h"
#include "modules/http_curl/curl_wire.h"

#include <curl/curl.h>

CurlHttpLibrary::CurlHttpLibrary()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

FetchReply CurlHttpLibrary::fetch(const FetchRequest& request, std::atomic<qint64>& received,
                                  const std::atomic<bool>& cancelled)
{
    return CurlFetch(request, received, cancelled).run();
}

std::unique_ptr<HttpWire> CurlHttpLibrary::open_wire()
{
    auto wire = std::make_unique<CurlWire>();
    if (!wire->ready()) {
        return nullptr;
    }
    return wire;
}

// The module's entry: its one object, made once by the module loader and kept for the life of
// the process.
extern "C" Q_DECL_EXPORT void* vt_http_library()
{
    static auto* library = new CurlHttpLibrary;
    return static_cast<HttpLibrary*>(library);
}
