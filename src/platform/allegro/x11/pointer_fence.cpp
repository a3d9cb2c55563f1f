// The pointer fenced into the picture while the monitor shows the game's own mode under a window manager.
//
// A monitor switched to 640x480 still sits on a larger desktop, and the server pans the part it shows after a
// pointer pushed past its edge: the picture would slide away under a mouse the game does not even read. With no
// window manager the graphics library holds the pointer in its window by a grab; under one a grab would stop the
// window manager's own (Alt+Tab), so two pointer barriers close the top left 640x480 instead. They belong to the
// platform's own connection: the server removes them when it closes, whichever way the game ends.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include "platform/allegro/window_system.h"
#include "platform/allegro/x11/own_connection.h"

namespace {

PointerBarrier fence[2] = {0, 0};  // the right-hand and the bottom edge of the shown part

int ignore_error(Display*, XErrorEvent*) { return 0; }

}  // namespace

void display_fence_pointer(int width, int height) {
    Display* d = own_connection();
    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    if (!d || fence[0] || !XFixesQueryExtension(d, &event_base, &error_base) ||
        !XFixesQueryVersion(d, &major, &minor) || major < 5)
        return;
    const Window root = DefaultRootWindow(d);
    const int screen_w = DisplayWidth(d, DefaultScreen(d));
    const int screen_h = DisplayHeight(d, DefaultScreen(d));
    XErrorHandler before = XSetErrorHandler(ignore_error);
    // The pointer first brought into the shown part, then held there: each barrier lets it back in only.
    XWarpPointer(d, None, root, 0, 0, 0, 0, width / 2, height / 2);
    fence[0] = XFixesCreatePointerBarrier(d, root, width, 0, width, screen_h, BarrierNegativeX, 0, nullptr);
    fence[1] = XFixesCreatePointerBarrier(d, root, 0, height, screen_w, height, BarrierNegativeY, 0, nullptr);
    XSync(d, False);
    XSetErrorHandler(before);
}

void display_unfence_pointer() {
    Display* d = own_connection();
    if (!d || !fence[0]) return;
    XErrorHandler before = XSetErrorHandler(ignore_error);
    for (PointerBarrier& edge : fence) {
        if (edge) XFixesDestroyPointerBarrier(d, edge);
        edge = 0;
    }
    XSync(d, False);
    XSetErrorHandler(before);
}
