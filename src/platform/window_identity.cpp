// The game's window as desktops name it. A shell ties a window to its launcher by the window's class, which
// matches the launcher's StartupWMClass, and shows the window's own icon and title where it has none.
#include "platform/window_identity.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/Xatom.h>

#include <cstring>

#include "window_icon.inc"  // WINDOW_ICON: drawn from the craft model at build time by model-sheet

void window_identity_prepare() {
    xwin_set_window_name(WINDOW_CLASS, WINDOW_CLASS);
    set_window_title(WINDOW_TITLE);
}

void window_identity_set(Display* display, Window window) {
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
