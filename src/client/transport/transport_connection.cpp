#include "client/transport/transport_connection.h"

#include "client/transport/transport_exchange.h"
#include "client/transport/transport_job.h"
#include "core/monotonic_clock.h"

#include <mutex>

namespace transport {

namespace {

// How long one look at the connection waits for activity before the next expiry test.
constexpr int POLL_MS = 1;

}  // namespace

Connection::~Connection()
{
    close();
}

void Connection::global_init()
{
    static std::once_flag done;
    std::call_once(done, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void Connection::close()
{
    curl_easy_cleanup(_easy);
    curl_multi_cleanup(_multi);
    _easy = nullptr;
    _multi = nullptr;
    _origin.clear();
}

bool Connection::_open()
{
    if (_easy) {
        return true;
    }
    _multi = curl_multi_init();
    _easy = curl_easy_init();
    // One kept connection per lane.
    if (!_multi || !_easy || curl_multi_setopt(_multi, CURLMOPT_MAXCONNECTS, 1L) != CURLM_OK) {
        close();
        return false;
    }
    return true;
}

TransportResponse Connection::perform(const Job& job, const std::function<bool()>& expired)
{
    const double started_ms = MonotonicClock::instance().now_ms();
    if (_origin != job.base.origin || started_ms - _last_used_ms > IDLE_LIMIT_MS) {
        close();
    }
    TransportResponse response =
        _open() ? _transfer(job, started_ms, expired) : TransportResponse{TransportOutcome::cannot_connect};
    if (response.outcome != TransportOutcome::success) {
        close();
        return response;
    }
    _origin = job.base.origin;
    _last_used_ms = MonotonicClock::instance().now_ms();
    return response;
}

TransportResponse Connection::_transfer(const Job& job, double started_ms, const std::function<bool()>& expired)
{
    // Options go back to their defaults for every job; the kept connection survives that.
    curl_easy_reset(_easy);
    Exchange exchange(job, started_ms);
    if (!exchange.configure(_easy) || curl_multi_add_handle(_multi, _easy) != CURLM_OK) {
        return {TransportOutcome::cannot_connect};
    }
    CURLcode result = CURLE_OK;
    const bool finished = _run(expired, &result);
    const bool reused = _reused();
    curl_multi_remove_handle(_multi, _easy);
    if (!finished) {
        return {TransportOutcome::timed_out};
    }
    TransportResponse response = exchange.finish(_easy, result);
    if (response.timing) {
        response.timing->reused = reused;
    }
    return response;
}

bool Connection::_run(const std::function<bool()>& expired, CURLcode* result)
{
    int running = 1;
    while (running > 0) {
        if (expired()) {
            return false;
        }
        if (curl_multi_perform(_multi, &running) != CURLM_OK) {
            *result = CURLE_FAILED_INIT;
            return true;
        }
        if (running > 0) {
            curl_multi_poll(_multi, nullptr, 0, POLL_MS, nullptr);
        }
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
        if (message->msg == CURLMSG_DONE) {
            *result = message->data.result;
        }
    }
    return true;
}

bool Connection::_reused() const
{
    long connects = 0;
    curl_easy_getinfo(_easy, CURLINFO_NUM_CONNECTS, &connects);
    return connects == 0;
}

}  // namespace transport
