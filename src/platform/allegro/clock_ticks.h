// The tick count of the game's clock threads: every tick due since the start delivered once, timers mended.
#pragma once

#include <cstdint>

// Sets the game's tick routine and its rate (60 a second when not positive), from nothing delivered; call before
// any clock thread or timer starts.
void clock_ticks_begin(void (*tick)(), int per_second);
// The rate set, in ticks a second.
int clock_ticks_rate();
// Hands the game one tick and counts it (the library's timer calls this where no clock thread can start).
void clock_ticks_deliver();
// One pass of the clock thread elapsed_ns after the start: delivers every tick due by then, and after a stop
// mends the library's timers for a second; returns when the next tick falls due, in nanoseconds since the start.
int64_t clock_ticks_pass(int64_t elapsed_ns);
