// What the X server really shows, asked on a connection of the platform layer's own, and the game window's pointer.
//
// The graphics library's own connection belongs to its background thread, so these questions go over a second
// connection, opened at start-up and kept. It also sees what other programs see: an X server that only pretends
// to switch video modes for the client that asked (a compositor's compatibility server does so) still reports
// its real mode here.
#include "platform/allegro/x11/own_connection.h"

#include <poll.h>

#include <X11/extensions/xf86vmode.h>

#include <atomic>
#include <cerrno>

#include "platform/allegro/library_internals.h"
#include "platform/allegro/window_system.h"

namespace {

Display* own = nullptr;     // the platform layer's own connection, kept for the whole run
Display* rescue = nullptr;  // a second one, used only to put the desktop's mode back: an ending never waits
                            // for the lock of a connection that the thread it interrupted may hold
std::atomic<int> rescue_fd{-1};  // its socket, polled by the endings to tell a live server from a dead one

XF86VidModeModeInfo desktop_mode{};  // the desktop's video mode before the game changed it
std::atomic<int> desktop_mode_known{0};  // set once desktop_mode and the rescue connection are in place
std::atomic<int> restoring{0};  // a restore is under way: a second one (a fault inside it) does nothing

// Drops the errors of the own connection's requests (a window already gone, say): they only mean "unknown".
int ignore_error(Display*, XErrorEvent*) { return 0; }

// Opens the own connection once; null when there is no display.
Display* connection() {
    if (!own) own = XOpenDisplay(nullptr);
    return own;
}

// The monitor's current video mode, when the server has the video-mode extension.
int current_mode(Display* d, int* width, int* height) {
    int event_base = 0;
    int error_base = 0;
    if (!XF86VidModeQueryExtension(d, &event_base, &error_base)) return 0;
    int dot_clock = 0;
    XF86VidModeModeLine line{};
    if (!XF86VidModeGetModeLine(d, DefaultScreen(d), &dot_clock, &line)) return 0;
    if (line.privsize > 0 && line.c_private) XFree(line.c_private);
    if (line.hdisplay == 0 || line.vdisplay == 0) return 0;
    *width = line.hdisplay;
    *height = line.vdisplay;
    return 1;
}

// 1 while the server still holds its end of the rescue connection; safe inside a signal handler.
int server_alive() {
    const int fd = rescue_fd;
    if (fd < 0) return 0;
    const int saved = errno;
    pollfd p = {fd, POLLRDHUP, 0};
    const int ready = poll(&p, 1, 0);
    errno = saved;
    return ready == 0 || (ready > 0 && !(p.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)));
}

// Switches the monitor back to the desktop's mode over the connection d, unless it shows that mode already.
void put_back_desktop_mode(Display* d) {
    int w = 0;
    int h = 0;
    XErrorHandler before = XSetErrorHandler(ignore_error);
    if (!current_mode(d, &w, &h) || w != desktop_mode.hdisplay || h != desktop_mode.vdisplay) {
        XF86VidModeSwitchToMode(d, DefaultScreen(d), &desktop_mode);
        XF86VidModeSetViewPort(d, DefaultScreen(d), 0, 0);
    }
    XSync(d, False);
    XSetErrorHandler(before);
}

}  // namespace

Display* own_connection() { return connection(); }

void display_remember_desktop_mode() {
    Display* d = connection();
    int event_base = 0;
    int error_base = 0;
    if (!d || !XF86VidModeQueryExtension(d, &event_base, &error_base)) return;
    int dot_clock = 0;
    XF86VidModeModeLine line{};
    if (!XF86VidModeGetModeLine(d, DefaultScreen(d), &dot_clock, &line)) return;
    if (line.privsize > 0 && line.c_private) XFree(line.c_private);
    int count = 0;
    XF86VidModeModeInfo** modes = nullptr;
    if (!XF86VidModeGetAllModeLines(d, DefaultScreen(d), &count, &modes)) return;
    // The server lists its current mode first.
    int found = 0;
    for (int i = 0; i < count && !found; i++) {
        const XF86VidModeModeInfo& m = *modes[i];
        if (m.hdisplay == line.hdisplay && m.vdisplay == line.vdisplay && m.htotal == line.htotal &&
            m.vtotal == line.vtotal && static_cast<int>(m.dotclock) == dot_clock) {
            desktop_mode = m;
            desktop_mode.privsize = 0;
            desktop_mode.c_private = nullptr;
            found = 1;
        }
    }
    XFree(modes);
    if (!found) return;
    rescue = XOpenDisplay(nullptr);
    if (!rescue) return;
    rescue_fd = ConnectionNumber(rescue);
    desktop_mode_known.store(1, std::memory_order_release);  // the endings' threads read what is above after this
}

void display_restore_desktop_mode() {
    if (!desktop_mode_known.load(std::memory_order_acquire) || !server_alive() || restoring.exchange(1)) return;
    put_back_desktop_mode(rescue);
}

int display_switch_mode(int width, int height) {
    Display* d = connection();
    if (!d || !desktop_mode_known.load(std::memory_order_acquire)) return 0;
    int count = 0;
    XF86VidModeModeInfo** modes = nullptr;
    if (!XF86VidModeGetAllModeLines(d, DefaultScreen(d), &count, &modes)) return 0;
    XErrorHandler before = XSetErrorHandler(ignore_error);
    for (int i = 0; i < count; i++) {
        if (modes[i]->hdisplay != width || modes[i]->vdisplay != height) continue;
        XF86VidModeSwitchToMode(d, DefaultScreen(d), modes[i]);
        XF86VidModeSetViewPort(d, DefaultScreen(d), 0, 0);
        break;
    }
    XSync(d, False);
    XSetErrorHandler(before);
    for (int i = 0; i < count; i++) {
        if (modes[i]->privsize > 0 && modes[i]->c_private) XFree(modes[i]->c_private);
    }
    XFree(modes);
    if (display_shows_mode(width, height)) return 1;
    put_back_desktop_mode(d);
    return 0;
}

void display_switch_back() {
    Display* d = connection();
    if (d && desktop_mode_known.load(std::memory_order_acquire)) put_back_desktop_mode(d);
}

int display_desktop_size(int* width, int* height) {
    Display* d = connection();
    if (!d) return 0;
    if (current_mode(d, width, height)) return 1;
    *width = DisplayWidth(d, DefaultScreen(d));
    *height = DisplayHeight(d, DefaultScreen(d));
    return *width > 0 && *height > 0;
}

int display_shows_mode(int width, int height) {
    Display* d = connection();
    int w = 0;
    int h = 0;
    if (!d || !current_mode(d, &w, &h)) return 0;
    return w == width && h == height;
}

int display_window_size(int* width, int* height) {
    Display* d = connection();
    if (!d || internals_x_window() == 0) return 0;
    XWindowAttributes a{};
    XErrorHandler before = XSetErrorHandler(ignore_error);
    const Status known = XGetWindowAttributes(d, internals_x_window(), &a);
    XSync(d, False);
    XSetErrorHandler(before);
    if (!known) return 0;
    *width = a.width;
    *height = a.height;
    return 1;
}

void display_resize_window(int width, int height) {
    Display* d = connection();
    if (!d || internals_x_window() == 0) return;
    XErrorHandler before = XSetErrorHandler(ignore_error);
    XMoveResizeWindow(d, internals_x_window(), 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(d, False);
    XSetErrorHandler(before);
}

void display_hide_pointer() {
    Display* d = connection();
    if (!d || internals_x_window() == 0) return;
    // An empty one-pixel cursor, defined on the game's window; the server keeps it for as long as the window.
    static const char nothing[1] = {0};
    const Window root = DefaultRootWindow(d);
    const Pixmap blank = XCreateBitmapFromData(d, root, nothing, 1, 1);
    if (!blank) return;
    XColor black{};
    XErrorHandler before = XSetErrorHandler(ignore_error);
    const Cursor cursor = XCreatePixmapCursor(d, blank, blank, &black, &black, 0, 0);
    XFreePixmap(d, blank);
    XDefineCursor(d, internals_x_window(), cursor);
    XSync(d, False);
    XSetErrorHandler(before);
}
