// Start-up, signals, the program's paths, and every ending of the game.
//
// Signals: requests to end from outside, a broken pipe, and crashes that come from a vanished display.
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
#include <unistd.h>

#include <allegro.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/allegro/library_internals.h"
#include "platform/allegro/sound_trial.h"
#include "platform/allegro/window_system.h"
#include "platform/platform.h"

namespace {

int library_up = 0;           // allegro_init succeeded
volatile std::sig_atomic_t end_asked = 0;

// Signals whose own action is to end the process and that nothing but another process sends: each becomes a
// request to end the game. The real-time signals join them below.
constexpr int REQUEST_SIGNALS[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGUSR1,   SIGUSR2, SIGALRM, SIGVTALRM,
                                   SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,   SIGSTKFLT, SIGPWR};

// Signals that come from a fault in the program itself, unless another process sends them.
constexpr int FAULT_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};
constexpr int SIGNAL_SLOTS = 65;
struct sigaction previous[SIGNAL_SLOTS];  // what each fault signal did before, the library's handler among them

void on_request(int) { end_asked = 1; }

// A fault sent by another process is a request to end. A real one while the display is gone is the display's
// loss (the GL library fails on a dead connection). Any other goes on to what handled it before.
void on_fault(int number, siginfo_t* info, void* context) {
    if (info && (info->si_code == SI_USER || info->si_code == SI_QUEUE)) {
        end_asked = 1;
        return;
    }
    if (window_watch_connection_gone()) display_lost_exit();
    const struct sigaction& before = previous[number];
    if (before.sa_flags & SA_SIGINFO) {
        before.sa_sigaction(number, info, context);
    } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
        before.sa_handler(number);
    } else {
        signal(number, SIG_DFL);
        raise(number);
    }
}

char ascii_path[64];  // "/proc/self/fd/N/zelmora", the program as the library sees it

void ascii_executable_name(char* output, int size) { do_uconvert(ascii_path, U_ASCII, output, U_CURRENT, size); }


// Makes every signal that would end the process a request to end the game the ordinary way (a broken pipe is
// ignored), and turns a crash caused by a vanished display into the lost-display message; called after the
// library is up, so these handlers replace its own.
void signals_install() {
    struct sigaction action = {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = on_request;
    for (int number : REQUEST_SIGNALS) sigaction(number, &action, nullptr);
    for (int number = SIGRTMIN; number <= SIGRTMAX; number++) sigaction(number, &action, nullptr);
    // A reader that went away (standard error into a closed pipe) must not end the game.
    action.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &action, nullptr);

    struct sigaction fault = {};
    sigemptyset(&fault.sa_mask);
    fault.sa_sigaction = on_fault;
    fault.sa_flags = SA_SIGINFO | SA_NODEFER;
    for (int number : FAULT_SIGNALS) sigaction(number, &fault, &previous[number]);
}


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
    sound_trial_start();
    if (allegro_init() != 0) return 0;
    file_paths_settle();
    library_up = 1;
    // A request to end from outside ends the game the ordinary way, so the display is put back.
    signals_install();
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
    // With the background thread blocked (in a sound device that stopped taking sound), the library's shutdown
    // would wait for it for ever: put the video mode back and end here. A short wait first tells a blocked
    // thread from one that was only kept from running for a moment.
    for (int i = 0; i < 30 && library_up && window_watch_stalled(); i++) usleep(10000);
    if (library_up && window_watch_stalled()) {
        set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
        window_watch_flush_output();
        std::fflush(nullptr);
        _exit(status);
    }
    std::exit(status);
}

int end_requested() { return end_asked; }

void request_end() { end_asked = 1; }

void display_lost_exit() {
    const char text[] = "The connection to the display was lost.\n";
    ssize_t written = write(2, text, sizeof text - 1);
    (void)written;
    _exit(1);
}
