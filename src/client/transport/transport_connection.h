#pragma once

#include "client/transport/http_wire.h"
#include "client/transport/transport_response.h"

#include <QString>
#include <functional>
#include <memory>

namespace transport {

class Job;

// The one HTTP/1.1 connection of a lane, kept open after a successful request for the
// next request to the same origin. Used only by the lane's worker thread.
class Connection {
public:
    // A connection idle longer than this is not trusted to be still open at the server.
    static constexpr double IDLE_LIMIT_MS = 30000.0;

    // Performs job; expired is asked throughout, and a true answer ends it with timed_out.
    // Every failure closes the connection; without the HTTP library every request fails
    // with cannot_connect.
    TransportResponse perform(const Job& job, const std::function<bool()>& expired);
    void close();

private:
    bool _open();
    TransportResponse _transfer(const Job& job, double started_ms, const std::function<bool()>& expired);
    TransportResponse _decoded(const Job& job, WireReply reply, double started_ms) const;

    std::unique_ptr<HttpWire> _wire;
    QString _origin;
    double _last_used_ms = 0.0;
};

}  // namespace transport
