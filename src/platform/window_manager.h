// The game's full-screen window among other windows: managed by the desktop's window manager where one runs,
// placed by the game itself where none does.
#pragma once

#include <X11/Xlib.h>

#include "platform/monitors.h"

// 1 when a window manager runs on the display (another client redirects the root window's children).
int window_manager_running(Display* display);
// Asks the window manager, the standard way, to show the (mapped) window full screen on the monitor and to give
// it the focus: the window may be resized, it is moved onto the monitor and asks for the full-screen state.
void window_manager_full_screen(Display* display, Window window, const MonitorRect& monitor);
// Without a window manager: puts the window over the monitor, on top, with the keyboard focus and the pointer.
void window_cover_monitor(Display* display, Window window, const MonitorRect& monitor);
