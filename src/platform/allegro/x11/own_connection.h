// The platform layer's own X connection, opened at start-up and kept: the desktop's mode put back over it.
#pragma once

#include <X11/Xlib.h>

// The own connection (opened on first use); null when there is no display.
Display* own_connection();
