#pragma once

#include <optional>

// When the brewing strip may report a handle slot: at most one report per SEND_INTERVAL_MS
// (a forced report on release excepted), never the slot reported last. A report the world
// stream dropped (no link, or its outbound queue full) does not count: the server still holds
// the slot before it, so reports wait until a world frame shows the link carries again, and
// then the current slot goes out once.
class alchemy_slide_sender {
public:
    static constexpr double SEND_INTERVAL_MS = 80.0;

    // A new run: the server already holds this slot.
    void reset(int held_slot);
    void mark_pending() { _pending = true; }
    void drop_pending() { _pending = false; }
    bool pending() const { return _pending; }
    // The slot to report now, or none (equal to the last one, held back, or waiting for a link).
    std::optional<int> take(int slot, bool forced, double now_ms);
    // The report just taken was dropped on the way.
    void dropped();
    // A world frame arrived: true when reports were waiting for a link, which they no longer do.
    bool link_alive();
    bool waiting_for_link() const { return _waiting_for_link; }
    int last_slot() const { return _last_slot; }

private:
    int _last_slot = -1;
    int _slot_before = -1;
    double _last_ms = -100000.0;
    bool _pending = false;
    bool _waiting_for_link = false;
};
