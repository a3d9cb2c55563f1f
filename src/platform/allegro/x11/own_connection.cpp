// What the X server really shows, asked on a connection of the platform layer's own, and the game window's pointer.
//
// The graphics library's own connection belongs to its background thread, so these questions go over a second
// connection, opened at start-up and kept. It also sees what other programs see: an X server that only pretends
// to switch video modes for the client that asked (a compositor's compatibility server does so) still reports
// its real mode here.
#include <X11/Xlib.h>
#include <X11/extensions/xf86vmode.h>

#include "platform/allegro/library_internals.h"
#include "platform/allegro/window_system.h"

namespace {

Display* own = nullptr;  // the platform layer's own connection, kept for the whole run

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

}  // namespace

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
