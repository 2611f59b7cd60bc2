/*
 * Throttles slot reports by the caller's clock: take() counts a slot as sent, dropped() rolls that
 * back and blocks further reports, and link_alive() lifts the block.
 */
#include "features/cultivation/alchemy_slide_sender.h"

void alchemy_slide_sender::reset(int held_slot)
{
    _last_slot = held_slot;
    _slot_before = held_slot;
    _pending = false;
    _waiting_for_link = false;
}

std::optional<int> alchemy_slide_sender::take(int slot, bool forced, double now_ms)
{
    if (slot == _last_slot) {
        _pending = false;
        return std::nullopt;
    }
    if (_waiting_for_link || (!forced && now_ms - _last_ms < SEND_INTERVAL_MS)) {
        _pending = true;
        return std::nullopt;
    }
    // Kept for dropped(): after 3 and then 5, a drop puts _last_slot back to 3, so 5 counts as
    // unsent again.
    _slot_before = _last_slot;
    _last_slot = slot;
    _last_ms = now_ms;
    _pending = false;
    return slot;
}

void alchemy_slide_sender::dropped()
{
    _last_slot = _slot_before;
    _waiting_for_link = true;
    _pending = true;
}

bool alchemy_slide_sender::link_alive()
{
    const bool was_waiting = _waiting_for_link;
    _waiting_for_link = false;
    return was_waiting;
}
