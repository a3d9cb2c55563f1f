// Start-up, requests to end, crashes and every ending of the game on Windows: the one way out.
//
// Every ending comes here, as on Linux: a quit (Escape, the window's close button), a console's Ctrl+C or its
// closing (only where a console was attached to the game: a windowed program gets none from the console it was
// started from, so Ctrl+C there never reaches it), a crash. A watchdog thread, armed when an ending is asked or
// starts, takes the emergency path (the desktop's mode put back, then out at once with the ending's status) when
// the ordinary one has not finished in time: a game whose main thread is stuck still ends about a second after the
// window's close button. A second Ctrl+C takes it at once, with Windows' own status for a Ctrl+C. A crash
// anywhere in the program, an abort included, first puts the desktop's mode back, so a player is never left in
// the game's 640x480 after a fault; the process then ends with the fault's code (an abort with its status 3).
#include <allegro.h>
#include <winalleg.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/allegro/clock.h"
#include "platform/allegro/library_internals.h"
#include "platform/allegro/sound.h"
#include "platform/allegro/system.h"
#include "platform/allegro/window_system.h"
#include "platform/platform.h"

namespace {

int library_up = 0;  // allegro_init succeeded

// The ordinary ending's time, from its start: the library's shutdown closes its sound and window threads and
// hides its window. That takes a tenth of a second, but under Wine with no window manager running, hiding the
// window waits two seconds for one to answer.
constexpr long long EXIT_GRACE_NS = 3000000000;
// From a quit asked (the close button, a Ctrl+C) to the start of the ordinary ending: the main loop answers within
// a frame, so a game that has not begun to end by then is stuck.
constexpr long long QUIT_GRACE_NS = 1000000000;
constexpr UINT CONTROL_C_STATUS = 0xC000013A;     // the status Windows gives a program a Ctrl+C ends
constexpr int ABORT_STATUS = 3;                   // the status of an abort, as the C library gives it

std::atomic<int> end_asked{0};        // a quit was asked: Ctrl+C, the console closed, the window's close button
std::atomic<int> quit_events{0};      // Ctrl+C and Ctrl+Break received so far
std::atomic<int> ending_status{0};    // the status the emergency path ends with
std::atomic<long long> deadline{0};   // when the watchdog takes the emergency path (0: no ending under way)
std::atomic<int> emergency_now{0};    // take the emergency path at once
HANDLE watchdog_wake = nullptr;       // set whenever one of the above changes

// Writes text to standard error at once.
void say(const char* text) {
    std::fputs(text, stderr);
    std::fflush(stderr);
}

DWORD WINAPI restore_mode(void*) {
    display_restore_desktop_mode();
    return 0;
}

// The emergency path: the desktop's mode back, then out at once, skipping the library's shutdown. The mode is put
// back from a thread of its own, waited for a second at most: the thread that stopped may hold a lock of the
// system's that the change of mode needs, and the game must end all the same.
[[noreturn]] void end_now() {
    HANDLE restoring = CreateThread(nullptr, 0, restore_mode, nullptr, 0, nullptr);
    if (restoring) {
        if (WaitForSingleObject(restoring, 1000) == WAIT_TIMEOUT) say("The desktop's mode could not be put back.\n");
        CloseHandle(restoring);
    } else {
        display_restore_desktop_mode();
    }
    const UINT status = static_cast<UINT>(ending_status.load());
    TerminateProcess(GetCurrentProcess(), status);
    ExitProcess(status);  // not reached: the process ends inside the call above
}

// Has the watchdog take the emergency path grace_ns from now, unless it was due sooner.
void arm_watchdog(long long grace_ns) {
    const long long due = clock_now_ns() + grace_ns;
    long long before = deadline.load();
    while ((before == 0 || due < before) && !deadline.compare_exchange_weak(before, due)) {
    }
    if (watchdog_wake) SetEvent(watchdog_wake);
}

// The ordinary ending has begun on the main thread, which is therefore not stuck: the watchdog gives it its own
// time from now, whatever a quit asked before had set.
void rearm_watchdog_for_exit() {
    deadline = clock_now_ns() + EXIT_GRACE_NS;
    if (watchdog_wake) SetEvent(watchdog_wake);
}

// The watchdog: idle until an ending starts, then takes the emergency path once the ending is late, or at once
// when told.
DWORD WINAPI watchdog(void*) {
    for (;;) {
        if (emergency_now) end_now();
        const long long due = deadline;
        if (due != 0 && clock_now_ns() >= due) {
            say("The game did not end in time; ending it now.\n");
            end_now();
        }
        WaitForSingleObject(watchdog_wake, due == 0 ? INFINITE : 10);
    }
    return 0;
}

// Starts the watchdog thread; without it the endings still work, only without their time limit.
void watchdog_start() {
    watchdog_wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!watchdog_wake) return;
    HANDLE thread = CreateThread(nullptr, 0, watchdog, nullptr, 0, nullptr);
    if (!thread) {
        CloseHandle(watchdog_wake);
        watchdog_wake = nullptr;
        return;
    }
    CloseHandle(thread);
}

// A fault: the desktop's mode back first, then the system's own handling of the fault goes on (its crash report,
// a debugger where one is set up) and ends the process with the fault's code.
LONG WINAPI on_crash(EXCEPTION_POINTERS* exception) {
    display_restore_desktop_mode();
    const DWORD code = exception && exception->ExceptionRecord ? exception->ExceptionRecord->ExceptionCode : 0;
    std::fprintf(stderr, "The game stopped on a fault (code 0x%08lx).\n", static_cast<unsigned long>(code));
    std::fflush(stderr);
    return EXCEPTION_CONTINUE_SEARCH;
}

// An abort (a failed check of the library's, an unhandled C++ exception): the mode back, then the abort's status.
void on_abort(int) {
    display_restore_desktop_mode();
    say("The game stopped on an abort.\n");
    TerminateProcess(GetCurrentProcess(), ABORT_STATUS);
    _exit(ABORT_STATUS);
}

// The console's events, on a thread of their own. The first Ctrl+C (or Ctrl+Break) asks the game to end the
// ordinary way, the watchdog armed in case the game is stuck; a second one takes the emergency path at once.
// The console closing, the user logging off or the machine shutting down end the process as soon as this
// returns: the ordinary ending (or the watchdog) is waited for here, and the mode is put back before returning.
BOOL WINAPI on_console(DWORD event) {
    end_asked = 1;
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
        if (quit_events.fetch_add(1) == 0) {
            arm_watchdog(QUIT_GRACE_NS);
            return TRUE;
        }
        ending_status = static_cast<int>(CONTROL_C_STATUS);
        end_now();
    }
    arm_watchdog(QUIT_GRACE_NS);
    Sleep(static_cast<DWORD>(QUIT_GRACE_NS / 1000000 + 1000));
    display_restore_desktop_mode();
    return TRUE;
}

}  // namespace

int system_start() {
    SetUnhandledExceptionFilter(on_crash);
    std::signal(SIGABRT, on_abort);
    if (allegro_init() != 0) return 0;
    window_watch_prepare();
    internals_check_version();
    library_up = 1;
    watchdog_start();
    SetConsoleCtrlHandler(on_console, TRUE);
    // The window's close button (and a close asked by the system or another program) ends the game in every mode,
    // full screen included, with the watchdog armed.
    set_close_button_callback(request_end);
    // The device is looked for once the library's settings are read, as on Linux.
    sound_begin_trial();
    return 1;
}

void platform_report_failure(const char* text) {
    std::fputs(text, stderr);
    std::fflush(stderr);
    if (library_up) {
        set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
        allegro_message("%s", text);
    }
}

int platform_quit_requested() { return end_requested(); }

// The library's exit handler puts the desktop's mode back and closes the window; the watchdog sees that it does
// so in time.
void platform_exit(int status) {
    if (window_watch_window_lost()) status = 1;
    window_watch_leave();
    std::fflush(nullptr);
    ending_status = status;
    rearm_watchdog_for_exit();
    display_wake_window_thread(1);  // the library's exit hands the keyboard and mouse back through that thread
    std::exit(status);
}

int end_requested() { return end_asked; }

void request_end() {
    end_asked = 1;
    arm_watchdog(QUIT_GRACE_NS);
}

void system_end_display_lost() {
    say("The connection to the display was lost.\n");
    ending_status = 1;
    end_now();
}
