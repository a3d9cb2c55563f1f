// What the X server really shows, asked on a connection of the platform layer's own, and the game window's pointer.
#pragma once

#include <X11/Xlib.h>

#include "platform/screen_fit.h"

// The platform layer's own connection to the X server, opened on first use and kept; null without a display.
Display* display_connection();

// The size of the desktop the monitor shows now (its video mode, else the root window); 0 when unknown.
int display_desktop_size(int* width, int* height);
// 1 when the monitor really shows a width x height mode now, as the server reports it to any client.
int display_shows_mode(int width, int height);
// Hides the mouse pointer over the game's window (the game reads no mouse); harmless when it cannot.
void display_hide_pointer();
// The size of the game's window as the server has it; 0 when unknown.
int display_window_size(int* width, int* height);
// Puts the game's (unmanaged) window over the top left width x height of the screen.
void display_resize_window(int width, int height);
// How the real backend lays the picture on the surface it draws into, and that surface's size (for the tools).
ScreenFit display_picture_fit(int* width, int* height);
