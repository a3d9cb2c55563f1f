// The library's X input routine, watched: focus moves, a destroyed window, a lost connection, a stalled thread.
// The library reads X events on its background thread, every 10 ms, the same thread that feeds the sound
// device: a device that blocks its writes also stops the keys. Each pass is timed here, and when none came for
// a while the main thread reads the events itself.
#include <poll.h>
#include <pthread.h>
#include <time.h>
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

namespace {

constexpr int64_t STALL_NS = 250000000;  // no background pass for this long: the thread is blocked

std::atomic<int64_t> last_background_pass{0};
pthread_t main_thread;
Window watched = None;
std::atomic<int> window_lost{0};
std::atomic<int> leaving{0};  // the game is ending: its own shutdown destroys the window


// Looks at every event waiting in the queue without taking it; always answers "not this one".
Bool note_event(Display*, XEvent* event, XPointer) {
    focus_note_event(event);
    if (event->type == DestroyNotify && event->xdestroywindow.window == watched && !leaving) window_lost = 1;
    return False;
}

// The display went away under the game (the X server ended): say so and end at once. The library's own
// handling would run its exit handlers against the dead connection and never finish.
int display_lost(Display*) { display_lost_exit(); }

XErrorHandler usual_x_error = nullptr;  // Xlib's own handler: prints the error and ends the program

// Once the window is destroyed, errors about it (the library still tidies it up at the end) are expected and
// ignored; any other goes to Xlib's own handler as before.
int on_x_error(Display* display, XErrorEvent* error) {
    if (window_lost) return 0;
    return usual_x_error ? usual_x_error(display, error) : 0;
}

// Runs in place of the library's input routine, with the display locked.
void watched_input() {
    if (!pthread_equal(pthread_self(), main_thread)) last_background_pass = clock_now_ns();
    Display* display = internals_x_display();
    if (!display) return;
    XEvent unused;
    XCheckIfEvent(display, &unused, note_event, nullptr);
    internals_library_x_input();
    if (window_lost) {
        // Another program destroyed the window: nothing can be shown or typed any more. End the ordinary way
        // (the video mode is put back) with the lost-display status.
        if (window_lost == 1) {
            window_lost = 2;
            const char text[] = "The game's window was destroyed.\n";
            ssize_t written = write(2, text, sizeof text - 1);
            (void)written;
            request_end();
        }
        return;
    }
    if (!leaving) focus_check(display, internals_x_window());
}

}  // namespace

void window_watch_prepare() {
    XSetIOErrorHandler(display_lost);
    // The OpenGL add-on keeps whatever handler it finds and puts it back after its own, so this one stays.
    usual_x_error = XSetErrorHandler(on_x_error);
}

void window_watch_install() {
    main_thread = pthread_self();
    last_background_pass = clock_now_ns();
    internals_x_lock();
    Display* display = internals_x_display();
    watched = internals_x_window();
    if (display && watched != None) {
        // Hear of the window's destruction as well as what the library listens to.
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, watched, &attributes))
            XSelectInput(display, watched, attributes.your_event_mask | StructureNotifyMask);
    }
    internals_replace_x_input(watched_input);
    internals_x_unlock();
}

int window_watch_stalled() { return internals_x_input_is(watched_input) && clock_now_ns() - last_background_pass > STALL_NS; }

void window_watch_read_if_stalled() {
    // Called once a logic step, thousands of times in a row when the game catches up: look at the clock only
    // every eighth time.
    static unsigned calls = 0;
    if (++calls % 8 == 0 && window_watch_stalled()) internals_read_x_input();
}

void window_watch_flush_output() {
    internals_x_lock();
    if (internals_x_display()) XSync(internals_x_display(), False);
    internals_x_unlock();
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
