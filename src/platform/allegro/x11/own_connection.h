// The platform layer's own X connection, for the X11-only parts of the backend.
#pragma once

#include <X11/Xlib.h>

// The platform layer's own connection to the X server, opened on first use and kept; null without a display.
Display* display_connection();
