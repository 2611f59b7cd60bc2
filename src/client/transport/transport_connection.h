#pragma once

#include "client/transport/http_transport.h"

#include <QString>
#include <curl/curl.h>
#include <functional>

namespace transport {

class Job;

// The one HTTP/1.1 connection of a lane, kept open after a successful request for the
// next request to the same origin. Used only by the lane's worker thread.
class Connection {
public:
    // A connection idle longer than this is not trusted to be still open at the server.
    static constexpr double IDLE_LIMIT_MS = 30000.0;

    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Once per process, before any worker thread uses the HTTP library.
    static void global_init();

    // Performs job; expired is asked throughout, and a true answer ends it with timed_out.
    // Every failure closes the connection.
    TransportResponse perform(const Job& job, const std::function<bool()>& expired);
    void close();

private:
    bool _open();
    TransportResponse _transfer(const Job& job, double started_ms, const std::function<bool()>& expired);
    // Drives the transfer to its end and stores the library's result; false when expired
    // ended it first.
    bool _run(const std::function<bool()>& expired, CURLcode* result);
    bool _reused() const;

    CURLM* _multi = nullptr;  // holds the kept connection between requests
    CURL* _easy = nullptr;
    QString _origin;
    double _last_used_ms = 0.0;
};

}  // namespace transport
