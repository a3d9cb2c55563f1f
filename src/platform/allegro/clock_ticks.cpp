// The tick count of the game's clock threads: every tick due since the start delivered once, timers mended.
// The ticks due are counted from the clock itself, not from the sleeps between passes: after a stop of any
// length the missed ticks all arrive at once and the clock goes on at its rate. A timer of the library that the
// stop sent far into the future (its countdown larger than its period) is made due again at once; the library's
// timer thread may be writing the same countdown, so this is repeated for a second.
#include "platform/allegro/clock_ticks.h"

#include "platform/allegro/library_internals.h"

namespace {

constexpr int64_t SECOND_NS = 1000000000;
constexpr int64_t STOP_NS = SECOND_NS;  // a pass this much later than the last means the process was stopped
constexpr int64_t MEND_NS = SECOND_NS;  // for this long after a stop, the library's timers are looked after

// When tick number n falls due, in nanoseconds since the start.
int64_t due_at(int64_t n, int64_t rate) { return n / rate * SECOND_NS + n % rate * SECOND_NS / rate; }

}  // namespace

ClockTicks clock_ticks_start(void (*tick)(), int per_second) {
    return ClockTicks{tick, per_second > 0 ? per_second : 60, 0, 0, -1};
}

int64_t clock_ticks_pass(ClockTicks* t, int64_t elapsed) {
    if (elapsed - t->last_pass_ns > STOP_NS) t->mend_until_ns = elapsed + MEND_NS;
    t->last_pass_ns = elapsed;
    if (elapsed < t->mend_until_ns) internals_mend_timers();
    const int64_t due = elapsed / SECOND_NS * t->rate + elapsed % SECOND_NS * t->rate / SECOND_NS;
    while (t->delivered < due) {
        t->tick();
        t->delivered++;
    }
    return due_at(t->delivered + 1, t->rate);
}
