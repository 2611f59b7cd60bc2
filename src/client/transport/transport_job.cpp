/*
 * Takes over the request's fields by move and passes the response on through completed.
 */
#include "client/transport/transport_job.h"

namespace transport {

Job::Job(JobRequest request) : JobRequest(std::move(request)) {}

void Job::finish(const TransportResponse& response)
{
    Q_EMIT completed(response);
}

}  // namespace transport
