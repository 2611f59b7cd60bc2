#pragma once

#include <QString>

// The two-step review of a GM action. A first press reviews, the next one sends; a failed send
// keeps the request id so that pressing again re-sends the identical request, and any edit
// drops it so a changed action is never sent under an old id. While a send is in flight
// nothing changes the state.
class gm_review {
public:
    static constexpr int REQUEST_ID_BYTES = 16;

    enum class State { idle, reviewing, in_flight, retry };
    enum class Step { nothing, review, send };

    State state() const { return _state; }
    bool busy() const { return _state == State::in_flight; }
    bool confirmed() const { return _state == State::reviewing || _state == State::retry; }
    // Empty unless an action is under review after a send, in flight or up for retry.
    const QString& request_id() const { return _request_id; }

    // A press of the submit button whose action has no problem.
    Step press();
    // An edit of anything the action is built from.
    void reset();
    // The answer of the send in flight.
    void finish(bool ok);

private:
    State _state = State::idle;
    QString _request_id;
};
