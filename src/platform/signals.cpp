// Signals: requests to end from outside, a broken pipe, and crashes that come from a vanished display.
#include "platform/signals.h"

#include <poll.h>
#include <unistd.h>

#include <allegro.h>
#include <xalleg.h>

#include <cerrno>
#include <csignal>

namespace {

volatile std::sig_atomic_t end_asked = 0;

// Signals whose own action is to end the process and that nothing but another process sends: each becomes a
// request to end the game. The real-time signals join them below.
constexpr int REQUEST_SIGNALS[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGUSR1,   SIGUSR2, SIGALRM, SIGVTALRM,
                                   SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,   SIGSTKFLT, SIGPWR};

// Signals that come from a fault in the program itself, unless another process sends them.
constexpr int FAULT_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};
constexpr int SIGNAL_SLOTS = 65;
struct sigaction previous[SIGNAL_SLOTS];  // what each fault signal did before, the library's handler among them

// 1 when the X server has closed its end of the game's connection (or it cannot be polled at all), even with
// bytes it sent before still unread.
int display_gone() {
    Display* display = _xwin.display;
    if (!display) return 0;
    const int saved = errno;
    pollfd connection = {ConnectionNumber(display), POLLRDHUP, 0};
    const int ready = poll(&connection, 1, 0);
    errno = saved;
    return ready > 0 && (connection.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL));
}

void on_request(int) { end_asked = 1; }

// A fault sent by another process is a request to end. A real one while the display is gone is the display's
// loss (the GL library fails on a dead connection). Any other goes on to what handled it before.
void on_fault(int number, siginfo_t* info, void* context) {
    if (info && (info->si_code == SI_USER || info->si_code == SI_QUEUE)) {
        end_asked = 1;
        return;
    }
    if (display_gone()) display_lost_exit();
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

}  // namespace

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

int end_requested() { return end_asked; }

void request_end() { end_asked = 1; }

void display_lost_exit() {
    const char text[] = "The connection to the display was lost.\n";
    ssize_t written = write(2, text, sizeof text - 1);
    (void)written;
    _exit(1);
}
