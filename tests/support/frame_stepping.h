#pragma once

#include <functional>

class FrameClock;

// Runs frames of the clock (time itself stands still unless the test moves it) while real
// I/O goes on, until done answers true or timeout_ms of real time pass.
bool step_frames_until(FrameClock& clock, const std::function<bool()>& done, int timeout_ms = 5000);
