#pragma once

#include "client/transport/http_wire.h"

#include <curl/curl.h>

// A lane's connection in libcurl: a multi handle that keeps the one connection between
// requests, and the easy handle every request of the lane reuses.
class CurlWire : public HttpWire {
public:
    CurlWire();
    ~CurlWire() override;
    CurlWire(const CurlWire&) = delete;
    CurlWire& operator=(const CurlWire&) = delete;

    // False when libcurl could not make the handles.
    bool ready() const { return _easy != nullptr; }

    WireReply perform(const WireRequest& request, const std::function<bool()>& expired,
                      const std::function<double()>& now_ms) override;

private:
    // Drives the transfer to its end and stores libcurl's result; false when expired ended
    // it first.
    bool _run(const std::function<bool()>& expired, CURLcode* result);
    bool _reused() const;

    CURLM* _multi = nullptr;
    CURL* _easy = nullptr;
};
