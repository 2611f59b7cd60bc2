/*
 * Counts haptic pulses and forwards them to an installed motor function, with both kept in one
 * function-local static.
 */
#include "platform/device_vibration.h"

#include "platform/platform_info.h"

#include <utility>

namespace {

struct vibration_state {
    int pulses = 0;
    device_vibration::motor call;
};

vibration_state& state()
{
    static vibration_state shared;
    return shared;
}

}  // namespace

void device_vibration::pulse(int milliseconds)
{
    // Tested before counting, so a length of 0 or a call off a phone leaves pulses() unchanged.
    if (!PlatformInfo::is_mobile() || milliseconds <= 0) return;
    ++state().pulses;
    if (state().call) state().call(milliseconds);
}

int device_vibration::pulses()
{
    return state().pulses;
}

void device_vibration::reset_count()
{
    state().pulses = 0;
}

void device_vibration::set_motor(motor call)
{
    state().call = std::move(call);
}
