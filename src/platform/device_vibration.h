#pragma once

#include <functional>

// Short haptic pulses, asked for by the HUD when a finger enters a zone that changes what a
// release does. Only phones vibrate: a pulse asked for on the desktop is not counted and does
// nothing. A phone build installs the motor call at start; without one a pulse is counted
// and goes nowhere. Main thread only.
class device_vibration {
public:
    using motor = std::function<void(int milliseconds)>;

    static void pulse(int milliseconds);
    // The pulses asked for on a phone since start (or the last reset).
    static int pulses();
    static void reset_count();
    // Installs the platform's motor call; an empty function removes it.
    static void set_motor(motor call);

    device_vibration() = delete;
};
