#pragma once

#include "client/transport/http_transport.h"

#include <QByteArray>
#include <QList>
#include <curl/curl.h>

namespace transport {

class Job;

// One request and its reply on a lane's connection: sets the HTTP library up for the
// job, collects the reply under the limit as it arrives and notes the time of each
// phase. Lives on the worker thread for the length of one transfer.
class Exchange {
public:
    Exchange(const Job& job, double started_ms);
    ~Exchange();
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    // False when the library refuses an option (the request cannot start).
    bool configure(CURL* easy);
    // The response once the library has finished the transfer with result.
    TransportResponse finish(CURL* easy, CURLcode result);

private:
    static size_t _on_header(char* data, size_t size, size_t count, void* self);
    static size_t _on_body(char* data, size_t size, size_t count, void* self);
    static int _on_connected(void* self, char*, char*, int, int);

    size_t _header_line(const QByteArray& line);
    bool _configure_request(CURL* easy);
    bool _configure_tls(CURL* easy);
    TransportOutcome _failure_of(CURLcode result) const;
    TransportResponse _decoded(int status);

    const Job& _job;
    curl_slist* _request_headers = nullptr;
    QList<QByteArray> _reply_headers;
    QByteArray _body;
    bool _too_large = false;
    double _started_ms;
    double _connected_ms = -1.0;
    double _headers_ms = -1.0;
};

}  // namespace transport
