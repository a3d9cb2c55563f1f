// The game's tick, kept by the performance counter on a thread of its own (the count itself: clock_ticks.cpp).
// The system timer's resolution is raised to a millisecond while the game runs, so the passes wake on time.
#include <allegro.h>
#include <winalleg.h>
#include <mmsystem.h>

#include <cstdint>
#include <cstdlib>

#include "platform/allegro/clock.h"
#include "platform/allegro/clock_ticks.h"

namespace {

int64_t started_ns = 0;

DWORD WINAPI clock_thread(void*) {
    for (;;) {
        const int64_t next = clock_ticks_pass(clock_now_ns() - started_ns);
        int64_t wait_ms = (next - (clock_now_ns() - started_ns)) / 1000000;
        if (wait_ms < 1) wait_ms = 1;
        if (wait_ms > 100) wait_ms = 100;
        Sleep(static_cast<DWORD>(wait_ms));
    }
    return 0;
}

// Ends the finer timer resolution with the program.
void restore_timer_resolution() { timeEndPeriod(1); }

}  // namespace

long long clock_now_ns() {
    static LARGE_INTEGER frequency = {};
    if (frequency.QuadPart == 0) QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    const int64_t whole = now.QuadPart / frequency.QuadPart;
    const int64_t part = now.QuadPart % frequency.QuadPart;
    return whole * 1000000000 + part * 1000000000 / frequency.QuadPart;
}

void clock_start(void (*tick)(), int per_second) {
    clock_ticks_begin(tick, per_second);
    started_ns = clock_now_ns();
    if (timeBeginPeriod(1) == TIMERR_NOERROR) std::atexit(restore_timer_resolution);
    HANDLE thread = CreateThread(nullptr, 0, clock_thread, nullptr, 0, nullptr);
    if (!thread) {
        // The library's own timer, where no thread can start.
        install_int_ex(clock_ticks_deliver, BPS_TO_TIMER(clock_ticks_rate()));
        return;
    }
    SetThreadPriority(thread, THREAD_PRIORITY_ABOVE_NORMAL);
    CloseHandle(thread);
}
