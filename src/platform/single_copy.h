// One copy of the game per X display.
#pragma once

#include <X11/Xlib.h>

// Claims the display for this copy for as long as the connection stays open; 0 when another copy holds it.
int single_copy_claim(Display* display);
