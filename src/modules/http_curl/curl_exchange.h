#pragma once

#include "client/transport/http_wire.h"

#include <QByteArray>
#include <QList>
#include <curl/curl.h>
#include <functional>

// One request and its reply on a lane's connection: sets libcurl up for the request, collects
// the reply under the limit as it arrives and notes when each phase ended. Lives on the
// worker thread for the length of one transfer.
class CurlExchange {
public:
    CurlExchange(const WireRequest& request, const std::function<double()>& now_ms);
    ~CurlExchange();
    CurlExchange(const CurlExchange&) = delete;
    CurlExchange& operator=(const CurlExchange&) = delete;

    // False when libcurl refuses an option (the request cannot start).
    bool configure(CURL* easy);
    // The reply once libcurl has finished the transfer with result.
    WireReply finish(CURL* easy, CURLcode result);

private:
    static size_t _on_header(char* data, size_t size, size_t count, void* self);
    static size_t _on_body(char* data, size_t size, size_t count, void* self);
    static int _on_connected(void* self, char*, char*, int, int);

    size_t _header_line(const QByteArray& line);
    bool _configure_request(CURL* easy);
    bool _configure_tls(CURL* easy);
    TransportOutcome _failure_of(CURLcode result) const;

    const WireRequest& _request;
    const std::function<double()>& _now_ms;
    curl_slist* _request_headers = nullptr;
    WireReply _reply;
    bool _too_large = false;
};
