// The monitors of the X screen as the desktop lays them out, and the one the full screen belongs on.
#pragma once

#include <X11/Xlib.h>

// One monitor's rectangle on the X screen, and its place in the window manager's numbering of monitors.
struct MonitorRect {
    int x;
    int y;
    int width;
    int height;
    int index;  // the monitor's number for _NET_WM_FULLSCREEN_MONITORS (the Xinerama order)
};

// The monitor the game's full screen goes on: the primary one, else the first; returns how many monitors the
// screen has (RandR monitors, else Xinerama screens), or 0 when the server describes none.
int monitors_primary(Display* display, MonitorRect* out);
// 1 when the monitor shows the whole X screen, from its top left corner.
int monitor_covers_screen(Display* display, const MonitorRect& monitor);
