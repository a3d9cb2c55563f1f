// The game's tick, kept by the monotonic clock on a thread of its own.
#pragma once

// Starts a thread that calls tick per_second times a second as the monotonic clock runs, each tick that fell
// due since the start exactly once, however long the process was stopped in between; 0 when it cannot start.
int clock_start(void (*tick)(), int per_second);
// The monotonic clock, in nanoseconds: it never jumps, and it runs on while the process is stopped.
long long clock_now_ns();
