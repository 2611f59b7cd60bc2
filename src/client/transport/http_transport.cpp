/*
 * Sends API requests over a small pool of lanes. `send` checks the address, waits frame by frame
 * for a free lane, assigns it a job and awaits the job's completion. Lanes are created on demand
 * by `_free_lane` and kept until the transport is destroyed. The pool has no lock, so `send` and
 * the destructor belong on one thread.
 */
#include "client/transport/http_transport.h"

#include "client/transport/transport_base.h"
#include "client/transport/transport_job.h"
#include "client/transport/transport_lane.h"
#include "core/frame_clock.h"
#include "core/log_categories.h"
#include "core/monotonic_clock.h"

#include <QPointer>
#include <qcoro/qcorosignal.h>

const char* transport_outcome_name(TransportOutcome outcome)
{
    switch (outcome) {
        case TransportOutcome::success:
            return "success";
        case TransportOutcome::cannot_connect:
            return "cannot connect";
        case TransportOutcome::connection_error:
            return "connection error";
        case TransportOutcome::no_response:
            return "no response";
        case TransportOutcome::body_too_large:
            return "body too large";
        case TransportOutcome::decompression_failed:
            return "decompression failed";
        case TransportOutcome::timed_out:
            return "timed out";
    }
    return "unknown";
}

http_transport::http_transport(QObject* parent) : QObject(parent) {}

http_transport::~http_transport()
{
    // Keeps a waiting `send` from taking a lane while the pool is being shut down.
    _closing = true;
    // All lanes are told to stop before the first join, so they wind down side by side instead of
    // one after another.
    for (const auto& lane : _lanes) {
        lane->stop();
    }
    for (const auto& lane : _lanes) {
        lane->join();
    }
    _lanes.clear();
}

http_transport::LaneSearch http_transport::_free_lane()
{
    // Searching in creation order prefers the oldest idle lane, and a new thread starts only when
    // every existing lane is busy.
    for (const auto& lane : _lanes) {
        if (!lane->busy()) {
            return {lane.get()};
        }
    }
    if (_lanes.size() >= MAX_LANES) {
        // No lane and no start failure: the pool is full, and the caller should wait and look
        // again.
        return {};
    }
    auto lane = std::make_unique<transport::Lane>();
    if (!lane->start()) {
        return {nullptr, true};
    }
    _lanes.push_back(std::move(lane));
    return {_lanes.back().get()};
}

// The parameters are taken by value because the coroutine outlives the caller's arguments across
// its suspensions.
QCoro::Task<TransportResponse> http_transport::send(QString base, QString path, QString method,
                                                    QList<QByteArray> headers, QByteArray body, qint64 limit,
                                                    std::optional<TlsOptions> tls, int timeout_ms,
                                                    std::function<bool()> context_valid)
{
    // Fixed before the wait for a lane, so waiting uses up the same allowance: with a timeout of
    // 10000 ms and 3000 ms spent waiting, the job has 7000 ms left.
    const double deadline_ms = MonotonicClock::instance().now_ms() + timeout_ms;
    const std::optional<transport::Base> target = transport::Base::parse(base);
    // A path that does not begin with "/" would change the server the address names.
    if (!target || !path.startsWith('/')) {
        co_return TransportResponse{TransportOutcome::cannot_connect};
    }
    // The transport can be destroyed while this coroutine is suspended, so members may be touched
    // after a co_await only once this pointer has been checked.
    const QPointer<http_transport> self(this);
    transport::Lane* lane = nullptr;
    while (!lane) {
        // `self` is tested first because `_closing` is itself a member; the checks run again after
        // each waited frame.
        if (!self || _closing || MonotonicClock::instance().now_ms() >= deadline_ms ||
            (context_valid && !context_valid())) {
            co_return TransportResponse{TransportOutcome::timed_out};
        }
        const LaneSearch found = _free_lane();
        if (found.start_failed) {
            co_return TransportResponse{TransportOutcome::cannot_connect};
        }
        lane = found.lane;
        if (!lane) {
            co_await FrameClock::instance().wait_frames(1);
        }
    }
    // Left empty for plain http or when no TLS options were given; an empty text means the
    // platform's store.
    const QByteArray roots = target->tls() && tls ? tls->roots_pem() : QByteArray();
    auto* job =
        new transport::Job({*target, path, method, std::move(headers), std::move(body), limit, roots, deadline_ms});
    // There is no co_await between finding the lane and this call, so no other `send` on this
    // thread can claim the lane in between.
    lane->assign(job);
    const TransportResponse response = co_await qCoro(job, &transport::Job::completed);
    // Not from within completed: the resumption itself is a queued call on the job.
    job->deleteLater();
    if (response.outcome != TransportOutcome::success) {
        qCInfo(vt_net) << method << target->origin << "failed:" << transport_outcome_name(response.outcome);
    }
    // The response is held in the coroutine, so it still reaches the caller when the transport has
    // gone; only the metrics are dropped.
    if (self) {
        _last_metrics = response.timing;
    }
    co_return response;
}
