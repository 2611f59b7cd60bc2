/*
 * Sends one ranged GET through HttpRequest, then polls it once a frame from a coroutine until it
 * reports done. finish watches the request that start set going, so start comes first, and the
 * object must outlive the awaited task because the coroutine keeps using its members.
 */
#include "client/patch/patch_segment_request.h"

#include "core/frame_clock.h"
#include "core/monotonic_clock.h"

PatchSegmentRequest::PatchSegmentRequest(FrameClock* frames) : _frames(frames) {}

bool PatchSegmentRequest::start(const QString& url, qint64 first, qint64 length, const QString& download_path,
                                const std::optional<TlsOptions>& tls)
{
    HttpRequest::Options options;
    options.body_limit = length;
    // Range ends are inclusive, hence the minus one: first 4194304 with length 4194304 asks for
    // bytes 4194304 to 8388607.
    options.headers = {HttpRequest::range_header(first, first + length - 1)};
    options.download_path = download_path;
    options.read_chunk = CHUNK;
    options.tls = tls;
    return _request.start(url, options);
}

QCoro::Task<PatchSegmentRequest::Result> PatchSegmentRequest::finish(double stall_msec)
{
    const MonotonicClock& clock = MonotonicClock::instance();
    // The watch starts with the request, so a server that sends nothing stalls as well.
    double last_change = clock.now_ms();
    double next_look = last_change + WATCH_MSEC;
    qint64 last_bytes = bytes_received();
    bool stalled = false;
    while (!_request.done()) {
        co_await _frames->wait_frames(1);
        const double now = clock.now_ms();
        // After a stall the loop goes on waiting for done() but never cancels twice.
        if (stalled || now < next_look) {
            continue;
        }
        next_look = now + WATCH_MSEC;
        if (bytes_received() != last_bytes) {
            last_bytes = bytes_received();
            last_change = now;
        } else if (now - last_change > stall_msec) {
            stalled = true;
            _request.cancel();
        }
    }
    // A cancel made through cancel() is reported as timed out too, so the caller never receives
    // the cancelled outcome.
    const bool cancelled = stalled || _request.outcome() == HttpRequest::Outcome::cancelled;
    co_return Result{cancelled ? HttpRequest::Outcome::timed_out : _request.outcome(), _request.status(),
                     _request.headers()};
}
