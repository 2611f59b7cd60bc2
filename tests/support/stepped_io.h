#pragma once

#include <functional>

class FrameClock;
class SteppedClock;

// Runs frames until done answers true, moving the stepped clock step_ms a frame only while
// quiet answers true: no real transfer is under way (every request the client has in flight
// is one a fixture server holds on purpose). Otherwise frames run with time standing still,
// so a deadline on the stepped clock (a stall watch, a retry pause) cannot run out while
// real I/O on a loaded machine is merely slow, and what happens between two requests does
// not depend on how fast the machine answers them. Gives up after max_steps frames that
// moved the clock, or when io_timeout_ms of real time pass at a stretch without one.
bool drive_stepped(SteppedClock& clock, FrameClock& frames, const std::function<bool()>& done,
                   const std::function<bool()>& quiet, double step_ms, int max_steps,
                   const std::function<void()>& each = {}, int io_timeout_ms = 120000);
