// The game's window as desktops name it: its class, its title and its icon.
// A shell ties a window to its launcher by the window's class, which matches the launcher's StartupWMClass, and
// shows the window's own icon and title where it has none.
#include <allegro.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>

#include "platform/allegro/library_internals.h"
#include "platform/allegro/window_system.h"
#include "platform/allegro/x11/own_connection.h"
#include "platform/allegro/x11/window_icon.inc"  // WINDOW_ICON, drawn from the craft model by model-sheet

namespace {

constexpr const char* WINDOW_CLASS = "zelmora";  // instance name and class: the launcher's StartupWMClass
constexpr const char* WINDOW_TITLE = "Zelmora";  // the launcher's name

}  // namespace

void window_identity_prepare() {
    internals_set_window_class(WINDOW_CLASS);
    set_window_title(WINDOW_TITLE);
}

void window_identity_set() {
    Display* display = own_connection();
    const Window window = internals_x_window();
    if (!display || window == None) return;
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const auto* title = reinterpret_cast<const unsigned char*>(WINDOW_TITLE);
    const int title_length = static_cast<int>(std::strlen(WINDOW_TITLE));
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), utf8, 8, PropModeReplace, title,
                    title_length);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON_NAME", False), utf8, 8, PropModeReplace, title,
                    title_length);
    // Format 32 properties travel as an array of longs, one value in each.
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(WINDOW_ICON),
                    static_cast<int>(sizeof WINDOW_ICON / sizeof WINDOW_ICON[0]));
    XFlush(display);
}
