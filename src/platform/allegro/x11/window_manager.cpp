// Where the full screen goes, and how: a window the window manager makes full screen, or one that covers a monitor.
// Under a window manager (and under every Wayland compositor's X server) the full screen is an ordinary managed
// window that asks for the full-screen state: the compositor then gives it the focus and the keys, as it does to
// any window, and after Alt+Tab back to it. An override-redirect window with a keyboard grab gets no keys there,
// since a compositor's X server cannot take the keyboard from it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include <cstring>

#include "platform/allegro/library_internals.h"
#include "platform/allegro/window_system.h"
#include "platform/allegro/x11/monitors.h"
#include "platform/allegro/x11/own_connection.h"

namespace {

int access_refused = 0;  // the last checked request was refused for want of access

// Notes a refused request (BadAccess) and drops every other error of the check.
int note_access_error(Display*, XErrorEvent* error) {
    if (error->error_code == BadAccess) access_refused = 1;
    return 0;
}

// Sends one standard request about the window to the window manager, as a client message to the root window.
void send_to_window_manager(Display* display, Window window, const char* type, long a, long b, long c, long d, long e) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = a;
    event.xclient.data.l[1] = b;
    event.xclient.data.l[2] = c;
    event.xclient.data.l[3] = d;
    event.xclient.data.l[4] = e;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// 1 when a window manager runs on the display (another client redirects the root window's children).
int window_manager_running(Display* display) {
    if (!display) return 0;
    // Only one client may redirect the root's children, and a window manager always does: asking for it tells.
    // The server is held meanwhile, so no other client's window can be mapped while the redirection is ours.
    const Window root = DefaultRootWindow(display);
    XSync(display, False);
    access_refused = 0;
    XErrorHandler before = XSetErrorHandler(note_access_error);
    XGrabServer(display);
    XSelectInput(display, root, SubstructureRedirectMask);
    XSync(display, False);
    const int running = access_refused;
    if (!running) XSelectInput(display, root, NoEventMask);  // it was ours for a moment: give it back at once
    XUngrabServer(display);
    XSync(display, False);
    XSetErrorHandler(before);
    return running;
}

// Asks the window manager, the standard way, to show the (mapped) window full screen on the monitor and to give it
// the focus: the window may be resized, it is moved onto the monitor and asks for the full-screen state.
void window_manager_full_screen(Display* display, Window window, const MonitorRect& m) {
    // The graphics library fixes the window's size in its hints; a full screen must be free to take the monitor's.
    XSizeHints* hints = XAllocSizeHints();
    if (hints) {
        hints->flags = USPosition | PPosition;
        hints->x = m.x;
        hints->y = m.y;
        XSetWMNormalHints(display, window, hints);
        XFree(hints);
    }
    XMoveWindow(display, window, m.x, m.y);
    constexpr long ADD = 1;
    constexpr long FROM_APPLICATION = 1;
    send_to_window_manager(display, window, "_NET_WM_FULLSCREEN_MONITORS", m.index, m.index, m.index, m.index,
                           FROM_APPLICATION);
    const Atom full_screen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    send_to_window_manager(display, window, "_NET_WM_STATE", ADD, static_cast<long>(full_screen), 0, FROM_APPLICATION, 0);
    send_to_window_manager(display, window, "_NET_ACTIVE_WINDOW", FROM_APPLICATION, CurrentTime, 0, 0, 0);
    XSync(display, False);
}

// Without a window manager: puts the window over the monitor, on top, with the keyboard focus and the pointer.
void window_cover_monitor(Display* display, Window window, const MonitorRect& m) {
    XSync(display, False);
    XErrorHandler before = XSetErrorHandler(note_access_error);  // a window not shown yet only misses the focus
    XMoveResizeWindow(display, window, m.x, m.y, static_cast<unsigned>(m.width), static_cast<unsigned>(m.height));
    XRaiseWindow(display, window);
    XWarpPointer(display, None, window, 0, 0, 0, 0, m.width / 2, m.height / 2);
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    XSetErrorHandler(before);
}

// 1 on a Wayland compositor's X server (it has its own extension, or names its outputs after itself). Its video
// modes are pretended: a switch only has the compositor scale the asking client's window onto the unchanged
// output, which is what the game's own scaled full screen draws already; and the switch, asked over the
// connection that then checks it, would seem to have been made.
int modes_emulated(Display* display) {
    int opcode = 0;
    int event_base = 0;
    int error_base = 0;
    if (XQueryExtension(display, "XWAYLAND", &opcode, &event_base, &error_base)) return 1;
    if (!XRRQueryExtension(display, &event_base, &error_base)) return 0;
    // The outputs as the server has them now: asking it to look at them afresh may undo a switched mode.
    XRRScreenResources* outputs = XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
    if (!outputs) return 0;
    int emulated = 0;
    for (int i = 0; i < outputs->noutput && !emulated; i++) {
        XRROutputInfo* output = XRRGetOutputInfo(display, outputs, outputs->outputs[i]);
        if (!output) continue;
        emulated = output->name && std::strncmp(output->name, "XWAYLAND", 8) == 0;
        XRRFreeOutputInfo(output);
    }
    XRRFreeScreenResources(outputs);
    return emulated;
}

}  // namespace

FullScreenPlace display_full_screen_place() {
    Display* display = own_connection();
    if (!display) return {0, 0, 0, 0, 0, 0, 0};
    const int screen = DefaultScreen(display);
    MonitorRect m{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen), 0};
    const int monitors = monitors_primary(display, &m);
    const int managed = window_manager_running(display);
    const int one_monitor = monitors <= 1 && monitor_covers_screen(display, m);
    return {m.x, m.y, m.width, m.height, m.index, managed, one_monitor && !(managed && modes_emulated(display))};
}

void display_take_full_screen(const FullScreenPlace& place) {
    Display* display = own_connection();
    const Window window = internals_x_window();
    if (!display || window == None) return;
    const MonitorRect m{place.x, place.y, place.width, place.height, place.monitor};
    if (place.managed) {
        window_manager_full_screen(display, window, m);
    } else {
        window_cover_monitor(display, window, m);
    }
}
