// The game's tick, kept by the monotonic clock on a thread of its own (the count itself: clock_ticks.cpp).
// The library's timer hands the time elapsed since its last pass to its tick routine as a 32-bit count of
// 1193181ths of a second, so a stop of more than half an hour turns negative there and its callbacks stall
// until that much time has passed again. Here the ticks due are counted from the clock itself: after a stop
// of any length the missed ticks all arrive at once and the clock goes on at its rate. The library's own timers
// (the music player's among them) are set going again after such a stop as well.
#include "platform/allegro/clock.h"

#include <pthread.h>
#include <time.h>

#include <allegro.h>

#include <csignal>
#include <cstdint>

#include "platform/allegro/clock_ticks.h"

namespace {

int64_t started_ns = 0;

void* clock_thread(void*) {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);  // signals go to the main thread
    for (;;) {
        const int64_t next = clock_ticks_pass(clock_now_ns() - started_ns);
        // Sleep until the next tick is due, measured afresh each time (a relative sleep, so a clock that
        // jumps only brings the next pass forward).
        int64_t wait = next - (clock_now_ns() - started_ns);
        if (wait < 100000) wait = 100000;
        if (wait > 100000000) wait = 100000000;
        timespec pause = {static_cast<time_t>(wait / 1000000000), static_cast<long>(wait % 1000000000)};
        nanosleep(&pause, nullptr);
    }
    return nullptr;
}

}  // namespace

long long clock_now_ns() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void clock_start(void (*tick)(), int per_second) {
    clock_ticks_begin(tick, per_second);
    started_ns = clock_now_ns();
    pthread_t thread;
    if (pthread_create(&thread, nullptr, clock_thread, nullptr) == 0) {
        pthread_detach(thread);
        return;
    }
    // The library's own timer, where no thread can start.
    install_int_ex(clock_ticks_deliver, BPS_TO_TIMER(clock_ticks_rate()));
}
