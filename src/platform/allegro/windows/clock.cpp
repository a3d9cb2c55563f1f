// The game's tick, kept by the performance counter on a thread of its own.
// Each tick due since the start is delivered exactly once, counted from the counter itself rather than from the
// sleeps between passes, so the rate holds over any length of run and a late pass catches up at once. The
// system timer's resolution is raised to a millisecond while the game runs, so the passes wake on time.
#include <allegro.h>
#include <winalleg.h>
#include <mmsystem.h>

#include <cstdint>

#include "platform/allegro/clock.h"
#include "platform/allegro/library_internals.h"

namespace {

void (*tick_routine)() = nullptr;
int64_t tick_rate = 60;
int64_t started_ns = 0;

constexpr int64_t STOP_NS = 1000000000;  // a pass this much later than due means the process was stopped
constexpr int64_t MEND_NS = 1000000000;  // for this long after a stop, the library's timers are looked after

DWORD WINAPI clock_thread(void*) {
    int64_t delivered = 0;
    int64_t last_pass = 0;
    int64_t mend_until = -1;
    for (;;) {
        const int64_t elapsed = clock_now_ns() - started_ns;
        if (elapsed - last_pass > STOP_NS) mend_until = elapsed + MEND_NS;
        last_pass = elapsed;
        if (elapsed < mend_until) internals_mend_timers();
        const int64_t due = elapsed / 1000000000 * tick_rate + elapsed % 1000000000 * tick_rate / 1000000000;
        while (delivered < due) {
            tick_routine();
            delivered++;
        }
        const int64_t next = (delivered + 1) / tick_rate * 1000000000 +
                             (delivered + 1) % tick_rate * 1000000000 / tick_rate;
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

int clock_start(void (*tick)(), int per_second) {
    tick_routine = tick;
    tick_rate = per_second > 0 ? per_second : 60;
    started_ns = clock_now_ns();
    if (timeBeginPeriod(1) == TIMERR_NOERROR) atexit(restore_timer_resolution);
    HANDLE thread = CreateThread(nullptr, 0, clock_thread, nullptr, 0, nullptr);
    if (!thread) return 0;
    SetThreadPriority(thread, THREAD_PRIORITY_ABOVE_NORMAL);
    CloseHandle(thread);
    return 1;
}
