/*
 * Builds a job by moving its by-value arguments into the fields, with base copied from its
 * reference, and later hands the response to the receivers connected to completed.
 */
#include "client/transport_job.h"

namespace transport {

Job::Job(const Base& base, QString path, QString method, QList<QByteArray> headers, QByteArray body,
         qint64 limit, QByteArray trusted_roots_pem, double deadline_ms)
    : base(base), path(std::move(path)), method(std::move(method)), headers(std::move(headers)),
      body(std::move(body)), limit(limit), trusted_roots_pem(std::move(trusted_roots_pem)),
      deadline_ms(deadline_ms)
{
}

void Job::finish(const TransportResponse& response)
{
    Q_EMIT completed(response);
}

}  // namespace transport
