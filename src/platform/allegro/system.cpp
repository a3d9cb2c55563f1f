// Start-up, signals, the program's paths, and every ending of the game: the one way out.
//
// Every ending comes here: a quit (Escape, the window's close button), a signal, a destroyed window, a lost
// connection, a stalled sound device, a crash. Each puts the desktop's video mode back over the platform's own
// connection when the X server still lives. A watchdog thread, armed when an ending starts, takes the emergency
// path (the mode put back, then out at once) when the ordinary one has not finished in time; a second quit
// signal takes it at once. Faults (SEGV, BUS, FPE, ILL, ABRT) and SIGQUIT put the mode back and then end the
// process by the same signal, so that a core dump or the desktop's crash reporter still sees them.
//
// The program's own folder, reachable by the library whatever bytes its path holds.
// The library reads the program's path from the system as 8-bit text and widens each byte to a letter of its
// own UTF-8 strings, then looks files up by the UTF-8 form of those letters: a path with an é in it (two bytes
// already) comes out as four, and the sound settings and patches beside the program are never found. Under its
// string rules no form of such a path survives both its string handling and its file lookups. So the folder is
// opened here and the library is told that the program lives in /proc/self/fd/N, which names the same folder
// in plain ASCII. Paths of plain ASCII, spaces included, are left as they are.
#include "platform/allegro/system.h"

#include <fcntl.h>
#include <pthread.h>
#include <semaphore.h>
#include <time.h>
#include <unistd.h>

#include <allegro.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/allegro/clock.h"
#include "platform/allegro/library_internals.h"
#include "platform/allegro/sound.h"
#include "platform/allegro/window_system.h"
#include "platform/platform.h"

namespace {

int library_up = 0;  // allegro_init succeeded

// Signals that ask the game to end: taken whatever their disposition was.
constexpr int QUIT_SIGNALS[] = {SIGHUP, SIGINT, SIGTERM};
// Other signals whose own action is to end the process: each asks the game to end as well, but only where the
// program started with their default action (a profiling build, say, keeps its own handler). The real-time
// signals join them below.
constexpr int REQUEST_SIGNALS[] = {SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
                                   SIGXFSZ, SIGIO,   SIGSTKFLT, SIGPWR};
// Signals that end the process with a core dump: the mode put back, then the same signal's own action. Taken
// where the program started with their default action, before the library put in its own handlers.
constexpr int FAULT_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT, SIGSYS, SIGTRAP};
constexpr int SIGNAL_SLOTS = 65;
bool default_at_start[SIGNAL_SLOTS];  // the disposition each signal had when the program started

#ifdef __SANITIZE_THREAD__
// Under ThreadSanitizer the library's shutdown and the sanitizer's own work at exit take several times longer.
constexpr long long EXIT_GRACE_NS = 3000000000;
#else
constexpr long long EXIT_GRACE_NS = 500000000;     // the ordinary ending's time, from its start
#endif
constexpr long long SIGNAL_GRACE_NS = 2000000000;  // from a quit signal to the end, however busy the game is

std::atomic<int> end_asked{0};        // a quit was asked: a signal, the window's close button, a lost window
std::atomic<int> quit_signals{0};     // quit signals received so far
std::atomic<int> ending_status{0};    // the status the emergency path ends with
std::atomic<int> death_signal{0};     // when set, the emergency path ends by this signal instead
std::atomic<long long> deadline{0};   // when the watchdog takes the emergency path (0: no ending under way)
std::atomic<int> emergency_now{0};    // take the emergency path at once
std::atomic<int> lost_once{0};        // the lost-display ending has begun
std::atomic<int> restore_asked{0};    // a signal handler waits for the watchdog to put the mode back
std::atomic<int> restore_done{0};
sem_t watchdog_wake;                  // posted whenever one of the above changes
std::atomic<bool> watchdog_up{false};   // the watchdog thread runs

// Writes text to standard error; safe inside a signal handler.
void say(const char* text) {
    ssize_t written = write(2, text, std::strlen(text));
    (void)written;
}

// Ends the process by its signal's own action (a core dump where that is the action), from any thread.
[[noreturn]] void die_by(int number) {
    signal(number, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, number);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(number);
    _exit(128 + number);
}

// The emergency path: the desktop's mode back, then out at once, by status or by signal.
[[noreturn]] void end_now() {
    display_restore_desktop_mode();
    const int number = death_signal;
    if (number) die_by(number);
    _exit(ending_status);
}

// Has the watchdog take the emergency path grace_ns from now, unless it was due sooner; safe inside a handler.
void arm_watchdog(long long grace_ns) {
    const long long due = clock_now_ns() + grace_ns;
    long long before = deadline.load();
    while ((before == 0 || due < before) && !deadline.compare_exchange_weak(before, due)) {
    }
    if (watchdog_up) sem_post(&watchdog_wake);
}

// The watchdog: idle until an ending starts, then takes the emergency path once the ending is late, or at once
// when told.
void* watchdog(void*) {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);  // signals go to the other threads
    for (;;) {
        if (restore_asked && !restore_done) {
            display_restore_desktop_mode();
            restore_done = 1;
        }
        if (emergency_now) end_now();
        const long long due = deadline;
        if (due != 0 && clock_now_ns() >= due) {
            say("The game did not end in time; ending it now.\n");
            end_now();
        }
        if (due == 0) {
            while (sem_wait(&watchdog_wake) != 0) {
            }
        } else {
            timespec pause = {0, 10000000};
            nanosleep(&pause, nullptr);
        }
    }
    return nullptr;
}

// Inside a signal handler, where the X library must not be called: has the watchdog put the desktop's mode
// back, and waits a second at most for it.
void restore_from_handler() {
    if (!watchdog_up) return;
    restore_asked = 1;
    sem_post(&watchdog_wake);
    for (int i = 0; i < 100 && !restore_done; i++) {
        timespec pause = {0, 10000000};
        nanosleep(&pause, nullptr);
    }
}

// The lost display's ending: its message, the mode back when the server still lives, status 1.
[[noreturn]] void end_display_lost(bool in_handler) {
    if (lost_once.exchange(1) == 0) say("The connection to the display was lost.\n");
    if (in_handler) {
        restore_from_handler();
    } else {
        display_restore_desktop_mode();
    }
    _exit(1);
}

// A quit signal: the first asks the game to end the ordinary way (the watchdog armed in case the game is stuck),
// a second takes the emergency path at once and ends the process by that signal.
void on_quit(int number) {
    end_asked = 1;
    if (quit_signals.fetch_add(1) == 0) {
        arm_watchdog(SIGNAL_GRACE_NS);
        return;
    }
    death_signal = number;
    emergency_now = 1;
    if (watchdog_up) {
        sem_post(&watchdog_wake);
    } else {
        end_now();
    }
}

// A fault, or a signal whose action is a core dump. A real fault while the game's connection is gone is that
// connection's loss (the GL library fails on a dead connection). Otherwise the watchdog puts the mode back
// (a second at most) and the same signal ends the process, by its own action.
void on_fault(int number, siginfo_t* info, void*) {
    if (info && info->si_code > 0 && window_watch_connection_gone()) end_display_lost(true);
    signal(number, SIG_DFL);  // a second fault, inside what follows, ends the process at once
    restore_from_handler();
    raise(number);  // held until this handler returns; a fault of the kernel's comes again as well
}

// Notes which signals still have their default action, before the library puts in its own handlers.
void signals_note_defaults() {
    struct sigaction now = {};
    for (int number = 1; number < SIGNAL_SLOTS && number < NSIG; number++)
        default_at_start[number] = sigaction(number, nullptr, &now) == 0 && now.sa_handler == SIG_DFL &&
                                   !(now.sa_flags & SA_SIGINFO);
}

// Installs the handlers of every ending, after the library is up, so that they replace its own (which would
// wait for its background thread and never finish when that thread is stuck).
void signals_install() {
    struct sigaction quit = {};
    sigemptyset(&quit.sa_mask);
    quit.sa_handler = on_quit;
    for (int number : QUIT_SIGNALS) sigaction(number, &quit, nullptr);
    for (int number : REQUEST_SIGNALS) {
        if (default_at_start[number]) sigaction(number, &quit, nullptr);
    }
    for (int number = SIGRTMIN; number <= SIGRTMAX && number < SIGNAL_SLOTS; number++) {
        if (default_at_start[number]) sigaction(number, &quit, nullptr);
    }
    // A reader that went away (standard error into a closed pipe) must not end the game.
    struct sigaction ignore = {};
    sigemptyset(&ignore.sa_mask);
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, nullptr);

    struct sigaction fault = {};
    sigemptyset(&fault.sa_mask);
    fault.sa_sigaction = on_fault;
    fault.sa_flags = SA_SIGINFO;
    for (int number : FAULT_SIGNALS) {
        if (default_at_start[number]) sigaction(number, &fault, nullptr);
    }
}

// Starts the watchdog thread; without it the endings still work, only without their time limit.
void watchdog_start() {
    if (sem_init(&watchdog_wake, 0, 0) != 0) return;
    pthread_t thread;
    if (pthread_create(&thread, nullptr, watchdog, nullptr) != 0) return;
    pthread_detach(thread);
    watchdog_up = true;
}

char ascii_path[64];  // "/proc/self/fd/N/zelmora", the program as the library sees it

void ascii_executable_name(char* output, int size) { do_uconvert(ascii_path, U_ASCII, output, U_CURRENT, size); }



// When the program's path holds bytes beyond ASCII, the library is given a plain ASCII path to the same folder,
// and its settings beside the program are read again through it.
void file_paths_settle() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return;
    path[length] = 0;
    int plain = 1;
    for (ssize_t i = 0; i < length; i++) plain &= static_cast<unsigned char>(path[i]) < 128;
    if (plain) return;
    char* slash = std::strrchr(path, '/');
    if (!slash) return;
    *slash = 0;
    const int folder = open(slash == path ? "/" : path, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    std::snprintf(ascii_path, sizeof ascii_path, "/proc/self/fd/%d/zelmora", folder);
    internals_set_executable_name(ascii_executable_name);
    // The library read its settings at start, through the unusable path: read them again, in its own order
    // (beside the program first, then the home folder and /etc).
    char name[32];
    char found[1024];
    const char* settings = uconvert_ascii("allegro.cfg", name);
    if (find_allegro_resource(found, settings, nullptr, nullptr, nullptr, nullptr, nullptr, sizeof found) == 0)
        set_config_file(found);
}

}  // namespace

int system_start() {
    // Without an X display the library cannot start, and its later calls would crash: give up early.
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return 0;
    signals_note_defaults();
    if (allegro_init() != 0) {
        std::fprintf(stderr, "The graphics library could not start on display %s%s%s%s.\n", display,
                     allegro_error[0] ? " (" : "", allegro_error, allegro_error[0] ? ")" : "");
        return 0;
    }
    // The library's connection is open: from now on its loss ends the game with its message.
    window_watch_prepare();
    internals_check_version();
    file_paths_settle();
    library_up = 1;
    watchdog_start();
    signals_install();
    // The device is tried once the library's settings are read, so the trial follows its choice of driver.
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

void platform_exit(int status) {
    // A window destroyed by another program ends the game as a lost display does.
    if (window_watch_window_lost()) status = 1;
    window_watch_leave();
    std::fflush(nullptr);
    ending_status = status;
    arm_watchdog(EXIT_GRACE_NS);
    // With the background thread blocked (in a sound device that stopped taking sound), the library's shutdown
    // would wait for it for ever: end here. A short wait first tells a blocked thread from one that was only kept
    // from running for a moment. A thread that blocks only once the shutdown has begun is the watchdog's.
    for (int i = 0; i < 30 && library_up && window_watch_stalled(); i++) usleep(10000);
    if (library_up && window_watch_stalled()) end_now();
    // The library puts back only a mode it switched itself; under a window manager the game switched it.
    display_restore_desktop_mode();
    std::exit(status);
}

int end_requested() { return end_asked; }

void request_end() { end_asked = 1; }

void system_end_display_lost() { end_display_lost(false); }
