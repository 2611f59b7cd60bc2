/*
 * Performs HTTP jobs one at a time on a worker thread. assign and stop change the shared state
 * under the mutex and then release the semaphore; _run wakes, takes the job and the flag together,
 * and posts the answer to the job's own thread. The pending slot holds one job, so a lane has to
 * be idle before assign is called again.
 */
#include "client/transport/transport_lane.h"

#include "client/transport/transport_job.h"
#include "core/log_categories.h"
#include "core/monotonic_clock.h"

#include <system_error>
#include <utility>

namespace transport {

Lane::Lane(QObject* parent) : QObject(parent) {}

Lane::~Lane()
{
    stop();
    join();
}

bool Lane::start()
{
    try {
        _thread = std::thread([this] { _run(); });
    } catch (const std::system_error& error) {
        qCWarning(vt_net) << "HTTP worker thread could not start:" << error.what();
        return false;
    }
    return true;
}

void Lane::assign(Job* job)
{
    _busy = true;
    connect(job, &Job::completed, this, [this] { _busy = false; });
    {
        std::lock_guard lock(_mutex);
        _pending = job;
    }
    // Released after the slot is filled, so the worker that wakes finds the job there.
    _wake.release();
}

void Lane::stop()
{
    {
        std::lock_guard lock(_mutex);
        _stopped = true;
    }
    _wake.release();
}

void Lane::join()
{
    if (_thread.joinable()) {
        _thread.join();
    }
}

void Lane::_run()
{
    for (;;) {
        _wake.acquire();
        Job* job = nullptr;
        bool stopped = false;
        {
            std::lock_guard lock(_mutex);
            job = std::exchange(_pending, nullptr);
            stopped = _stopped;
        }
        if (stopped) {
            // A job handed over just before the stop still gets its answer.
            if (job) {
                _deliver(job, {TransportOutcome::timed_out});
            }
            break;
        }
        if (job) {
            _deliver(job, _connection.perform(*job, [this, job] { return _expired(*job); }));
        }
    }
    _connection.close();
}

bool Lane::_expired(const Job& job)
{
    {
        std::lock_guard lock(_mutex);
        // Stopping counts as expiry, so a request in flight need not last until its deadline.
        if (_stopped) {
            return true;
        }
    }
    return MonotonicClock::instance().now_ms() >= job.deadline_ms;
}

void Lane::_deliver(Job* job, const TransportResponse& response)
{
    // The request text is not kept past the request.
    job->headers.clear();
    job->body.clear();
    // The lambda holds its own copy of the response, because it runs after this call has returned.
    QMetaObject::invokeMethod(
        job, [job, response] { job->finish(response); }, Qt::QueuedConnection);
}

}  // namespace transport
