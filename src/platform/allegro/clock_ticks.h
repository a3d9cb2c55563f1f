// The tick count of the game's clock threads: every tick due since the start delivered once, timers mended.
#pragma once

#include <cstdint>

// One clock's count: its tick routine and rate, the ticks delivered, and what it knows of stops.
struct ClockTicks {
    void (*tick)();
    int64_t rate;            // ticks a second
    int64_t delivered;       // ticks handed to the routine since the start
    int64_t last_pass_ns;    // when the last pass came, since the start
    int64_t mend_until_ns;   // until when the library's timers are looked after (-1: not since a stop)
};

// A count of the routine at per_second ticks a second (60 when not positive), from nothing delivered.
ClockTicks clock_ticks_start(void (*tick)(), int per_second);
// One pass elapsed_ns after the start: delivers every tick due by then, and after a stop mends the library's
// timers for a second; returns when the next tick falls due, in nanoseconds since the start.
int64_t clock_ticks_pass(ClockTicks* ticks, int64_t elapsed_ns);
