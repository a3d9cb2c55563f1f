// The game's window as desktops name it: its class, title and icon, which tie it to the game's launcher.
#pragma once

#include <X11/Xlib.h>

constexpr const char* WINDOW_CLASS = "zelmora";  // the window's instance name and class, the launcher's StartupWMClass
constexpr const char* WINDOW_TITLE = "Zelmora";  // the window's title, the launcher's name

// Before a graphics mode is set: the windows the library makes carry the game's class and title.
void window_identity_prepare();
// On the game's window: the title in UTF-8 as today's desktops read it, and the game's icon.
void window_identity_set(Display* display, Window window);
