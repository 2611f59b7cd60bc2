/*
 * Converts tick deadlines to seconds: 140 against 100 gives 2.0, never negative.
 */
#include "client/world_stream/server_ticks.h"

#include <algorithm>

namespace server_ticks {

double seconds_until(double deadline_tick, double server_tick)
{
    return std::max(0.0, (deadline_tick - server_tick) * SECONDS_PER_TICK);
}

}  // namespace server_ticks
