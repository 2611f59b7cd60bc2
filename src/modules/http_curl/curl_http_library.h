#pragma once

#include "client/transport/http_library.h"

// The client's HTTP library in libcurl: the module's one object, made by `vt_http_library`.
class CurlHttpLibrary : public HttpLibrary {
public:
    // Readies libcurl for every thread.
    CurlHttpLibrary();

    FetchReply fetch(const FetchRequest& request, std::atomic<qint64>& received,
                     const std::atomic<bool>& cancelled) override;
    std::unique_ptr<HttpWire> open_wire() override;
};
