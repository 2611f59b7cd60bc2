/*
 * Carries out a lane's requests one at a time over a libcurl multi handle, which keeps the
 * connection open in between. Each request gets its own CurlExchange for options and reply, while
 * _run drives the transfer and tests for expiry.
 */
#include "modules/http_curl/curl_wire.h"

#include "modules/http_curl/curl_exchange.h"

namespace {

// How long one look at the connection waits for activity before the next expiry test.
constexpr int POLL_MS = 1;

}  // namespace

CurlWire::CurlWire() : _multi(curl_multi_init()), _easy(curl_easy_init())
{
    // One kept connection per lane.
    if (!_multi || !_easy || curl_multi_setopt(_multi, CURLMOPT_MAXCONNECTS, 1L) != CURLM_OK) {
        // A null easy handle is what ready() reports as failure; the destructor still frees the
        // multi handle.
        curl_easy_cleanup(_easy);
        _easy = nullptr;
    }
}

CurlWire::~CurlWire()
{
    curl_easy_cleanup(_easy);
    curl_multi_cleanup(_multi);
}

WireReply CurlWire::perform(const WireRequest& request, const std::function<bool()>& expired,
                            const std::function<double()>& now_ms)
{
    // Options go back to their defaults for every request; the kept connection survives that.
    curl_easy_reset(_easy);
    // The handle points into this object during the transfer, so it must live until the handle is
    // removed.
    CurlExchange exchange(request, now_ms);
    if (!exchange.configure(_easy) || curl_multi_add_handle(_multi, _easy) != CURLM_OK) {
        return {TransportOutcome::cannot_connect};
    }
    CURLcode result = CURLE_OK;
    const bool finished = _run(expired, &result);
    const bool reused = _reused();
    // Removing an unfinished transfer also stops it, so the handle can be added again next time.
    curl_multi_remove_handle(_multi, _easy);
    if (!finished) {
        return {TransportOutcome::timed_out};
    }
    WireReply reply = exchange.finish(_easy, result);
    reply.reused = reused;
    return reply;
}

bool CurlWire::_run(const std::function<bool()>& expired, CURLcode* result)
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
            // Returns early on activity; otherwise the short wait keeps expiry tested even when
            // the server is silent.
            curl_multi_poll(_multi, nullptr, 0, POLL_MS, nullptr);
        }
    }
    int queued = 0;
    // The result must be read before the handle is removed, which discards its message.
    while (CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
        if (message->msg == CURLMSG_DONE) {
            *result = message->data.result;
        }
    }
    return true;
}

bool CurlWire::_reused() const
{
    long connects = 0;
    curl_easy_getinfo(_easy, CURLINFO_NUM_CONNECTS, &connects);
    // Counts new connections made for this transfer, so zero means the kept one served.
    return connects == 0;
}
