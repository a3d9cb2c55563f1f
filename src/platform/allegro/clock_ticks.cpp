// The tick count of the game's clock threads: every tick due since the start delivered once, timers mended.
// The ticks due are counted from the clock itself, not from the sleeps between passes: after a stop of any
// length the missed ticks all arrive at once and the clock goes on at its rate. A timer of the library that the
// stop sent far into the future (its countdown larger than its period) is made due again at once; the library's
// timer thread may be writing the same countdown, so this is repeated for a second.
#include "platform/allegro/clock_ticks.h"

#include <atomic>

#include "platform/allegro/clock.h"
#include "platform/allegro/library_internals.h"

namespace {

constexpr int64_t SECOND_NS = 1000000000;
constexpr int64_t STOP_NS = SECOND_NS;  // a pass this much later than the last means the process was stopped
constexpr int64_t MEND_NS = SECOND_NS;  // for this long after a stop, the library's timers are looked after

void (*tick_routine)() = nullptr;
int64_t tick_rate = 60;
std::atomic<long long> ticks_delivered{0};  // ticks handed to the game since the start
// The clock thread's own record of its passes.
int64_t last_pass_ns = 0;
int64_t mend_until_ns = -1;  // until when the library's timers are looked after (-1: not since a stop)

// When tick number n falls due, in nanoseconds since the start.
int64_t due_at(int64_t n) { return n / tick_rate * SECOND_NS + n % tick_rate * SECOND_NS / tick_rate; }

}  // namespace

void clock_ticks_begin(void (*tick)(), int per_second) {
    tick_routine = tick;
    tick_rate = per_second > 0 ? per_second : 60;
}

int clock_ticks_rate() { return static_cast<int>(tick_rate); }

void clock_ticks_deliver() {
    tick_routine();
    ticks_delivered.fetch_add(1, std::memory_order_release);
}

int64_t clock_ticks_pass(int64_t elapsed) {
    if (elapsed - last_pass_ns > STOP_NS) mend_until_ns = elapsed + MEND_NS;
    last_pass_ns = elapsed;
    if (elapsed < mend_until_ns) internals_mend_timers();
    const int64_t due = elapsed / SECOND_NS * tick_rate + elapsed % SECOND_NS * tick_rate / SECOND_NS;
    int64_t delivered = ticks_delivered.load(std::memory_order_relaxed);  // this thread alone adds to it
    while (delivered < due) {
        clock_ticks_deliver();
        delivered++;
    }
    return due_at(delivered + 1);
}

long long clock_ticks() { return ticks_delivered.load(std::memory_order_acquire); }
