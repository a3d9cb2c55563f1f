// The game's window watched on the platform's own connection, and the library's X input routine timed.
// Focus, pointer crossings and the window's destruction are selected on the game's window over the platform's
// own connection and read from there once a logic step, so none of them is missed, whenever it comes. The
// library reads its X events on its background thread, every 10 ms, the same thread that feeds the sound
// device: a device that blocks its writes also stops the keys. Each pass is timed here, and when none came for
// a while the main thread reads the events itself.
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <X11/Xlib.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

#include "platform/allegro/clock.h"
#include "platform/allegro/library_internals.h"
#include "platform/allegro/system.h"
#include "platform/allegro/window_system.h"
#include "platform/allegro/x11/keyboard_focus.h"
#include "platform/allegro/x11/own_connection.h"

namespace {

constexpr int64_t STALL_NS = 250000000;  // no background pass for this long: the thread is blocked

std::atomic<int64_t> last_background_pass{0};
std::atomic<int> watch_installed{0};
pthread_t main_thread;
std::atomic<Window> watched{None};
std::atomic<int> window_lost{0};  // 1 once the window is known destroyed, 2 once the game was told
std::atomic<int> leaving{0};      // the game is ending: its own shutdown destroys the window

// The game's connection went away under it (the X server ended, or another program cut the connection): end
// at once. The library's own handling would run its exit handlers against the dead connection and never finish.
int display_lost(Display*) { system_end_display_lost(); }

XErrorHandler usual_x_error = nullptr;  // Xlib's own handler: prints the error and ends the program

// Errors about the game's window once another program destroyed it are expected (the library still draws to it
// and tidies it up) and ignored, whether or not the destruction was read yet; any other goes to Xlib's own
// handler as before.
int on_x_error(Display* display, XErrorEvent* error) {
    const Window ours = watched;
    if (!window_lost && ours != None && error->resourceid == ours &&
        (error->error_code == BadWindow || error->error_code == BadDrawable) && !leaving)
        window_lost = 1;
    if (window_lost) return 0;
    return usual_x_error ? usual_x_error(display, error) : 0;
}

// Runs in place of the library's input routine, with the display locked.
void watched_input() {
    if (!pthread_equal(pthread_self(), main_thread)) last_background_pass = clock_now_ns();
    internals_library_x_input();
}

// Reads what came on the own connection about the game's window.
void read_own_events(Display* own) {
    while (XPending(own) > 0) {
        XEvent event;
        XNextEvent(own, &event);
        focus_note_event(&event);
        if (event.type == DestroyNotify && event.xdestroywindow.window == watched && !leaving && !window_lost)
            window_lost = 1;
    }
}

}  // namespace

void window_watch_prepare() {
    XSetIOErrorHandler(display_lost);
    // The OpenGL add-on keeps whatever handler it finds and puts it back after its own, so this one stays.
    usual_x_error = XSetErrorHandler(on_x_error);
}

void window_watch_install() {
    Display* own = own_connection();
    const Window window = internals_x_window();
    if (!internals_x_display() || window == None) return;
    main_thread = pthread_self();
    last_background_pass = clock_now_ns();
    watched = window;
    if (own) {
        XSelectInput(own, window, FocusChangeMask | EnterWindowMask | LeaveWindowMask | StructureNotifyMask);
        XSync(own, False);
    }
    internals_x_lock();
    internals_replace_x_input(watched_input);
    internals_x_unlock();
    watch_installed = 1;
}

void window_watch_step() {
    Display* own = own_connection();
    if (!watch_installed || leaving || !own) return;
    read_own_events(own);
    if (window_lost == 1) {
        // Another program destroyed the window: nothing can be shown or typed any more. End the ordinary way
        // (the video mode is put back) with the lost-display status.
        window_lost = 2;
        const char text[] = "The game's window was destroyed.\n";
        ssize_t written = write(2, text, sizeof text - 1);
        (void)written;
        request_end();
        return;
    }
    if (!window_lost) keys_reconcile(own, watched);
}

int window_watch_stalled() {
    return watch_installed && internals_x_input_is(watched_input) && clock_now_ns() - last_background_pass > STALL_NS;
}

void window_watch_read_if_stalled() {
    // Called once a logic step, thousands of times in a row when the game catches up: look at the clock only
    // every eighth time.
    static unsigned calls = 0;
    if (++calls % 8 == 0 && window_watch_stalled()) internals_read_x_input();
}

void window_watch_leave() { leaving = 1; }

int window_watch_window_lost() { return window_lost != 0; }

int window_watch_connection_gone() {
    Display* display = internals_x_display();
    if (!display) return 0;
    const int saved = errno;
    pollfd connection = {ConnectionNumber(display), POLLRDHUP, 0};
    const int ready = poll(&connection, 1, 0);
    errno = saved;
    return ready > 0 && (connection.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL));
}

// The library's X11 window thread waits on its connection and its events alike: it never needs waking.
void display_wake_window_thread(int) {}
