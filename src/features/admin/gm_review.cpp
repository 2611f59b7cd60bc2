/*
 * Steps the review from idle through reviewing to in_flight, then to idle on success or to retry
 * on failure.
 */
#include "features/admin/gm_review.h"

#include "core/json_helpers.h"

gm_review::Step gm_review::press()
{
    switch (_state) {
        case State::in_flight:
            return Step::nothing;
        case State::idle:
            _state = State::reviewing;
            return Step::review;
        case State::reviewing:
        case State::retry:
            break;
    }
    // A first send finds no id and makes one; a retry finds the id that finish(false) kept.
    if (_request_id.isEmpty()) {
        _request_id = json::random_hex(REQUEST_ID_BYTES);
    }
    _state = State::in_flight;
    return Step::send;
}

void gm_review::reset()
{
    if (busy()) {
        return;
    }
    _state = State::idle;
    _request_id.clear();
}

void gm_review::finish(bool ok)
{
    if (!busy()) {
        return;
    }
    _state = ok ? State::idle : State::retry;
    if (ok) {
        _request_id.clear();
    }
}
