#pragma once

// The world server counts time in ticks of a fixed length; deadlines it sends (cooldowns ready,
// buffs expiring) are tick numbers.
namespace server_ticks {

inline constexpr double SECONDS_PER_TICK = 0.05;

// The seconds from the server's tick now until a deadline tick; zero once it has passed.
double seconds_until(double deadline_tick, double server_tick);

}  // namespace server_ticks
