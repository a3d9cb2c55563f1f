// The game's reading of X input: the library's own routine, watched for focus moves, a destroyed window and a
// background thread that stalls.
// The library reads X events on its background thread, every 10 ms, the same thread that feeds the sound
// device: a device that blocks its writes also stops the keys. Each pass is timed here, and when none came for
// a while the main thread reads the events itself.
#include "platform/x_input.h"

#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <allegro.h>
#include <xalleg.h>

#include <atomic>
#include <cstdint>

#include "platform/keyboard_focus.h"
#include "platform/signals.h"
#include "platform/steady_clock.h"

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

XErrorHandler usual_x_error = nullptr;  // Xlib's own handler: prints the error and ends the program

// Once the window is destroyed, errors about it (the library still tidies it up at the end) are expected and
// ignored; any other goes to Xlib's own handler as before.
int on_x_error(Display* display, XErrorEvent* error) {
    if (window_lost) return 0;
    return usual_x_error ? usual_x_error(display, error) : 0;
}

// Runs in place of the library's input routine, with the display locked.
void watched_input() {
    if (!pthread_equal(pthread_self(), main_thread)) last_background_pass = steady_clock_now_ns();
    Display* display = _xwin.display;
    if (!display) return;
    XEvent unused;
    XCheckIfEvent(display, &unused, note_event, nullptr);
    _xwin_private_handle_input();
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
    if (!leaving) focus_check(display, _xwin.window);
}

}  // namespace

void x_input_prepare() {
    // The OpenGL add-on keeps whatever handler it finds and puts it back after its own, so this one stays.
    usual_x_error = XSetErrorHandler(on_x_error);
}

void x_input_install() {
    main_thread = pthread_self();
    last_background_pass = steady_clock_now_ns();
    XLOCK();
    Display* display = _xwin.display;
    watched = _xwin.window;
    if (display && watched != None) {
        // Hear of the window's destruction as well as what the library listens to.
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, watched, &attributes))
            XSelectInput(display, watched, attributes.your_event_mask | StructureNotifyMask);
    }
    _xwin_input_handler = watched_input;
    XUNLOCK();
}

int x_input_stalled() { return _xwin_input_handler == watched_input && steady_clock_now_ns() - last_background_pass > STALL_NS; }

void x_input_read_if_stalled() {
    // Called once a logic step, thousands of times in a row when the game catches up: look at the clock only
    // every eighth time.
    static unsigned calls = 0;
    if (++calls % 8 == 0 && x_input_stalled()) _xwin_handle_input();
}

void x_input_flush_output() {
    XLOCK();
    if (_xwin.display) XSync(_xwin.display, False);
    XUNLOCK();
}

void x_input_leave() { leaving = 1; }

int x_input_window_lost() { return window_lost != 0; }
