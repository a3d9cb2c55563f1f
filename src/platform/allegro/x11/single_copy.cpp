// One copy of the game per X display.
// A running copy owns a selection of its own name on the display, which the server gives up by itself when that
// copy's connection closes, however the copy ended.
#include <X11/Xlib.h>

#include "platform/allegro/window_system.h"
#include "platform/allegro/x11/own_connection.h"

int display_claim_for_this_copy() {
    Display* display = own_connection();
    if (!display) return 1;  // without a display the start fails on its own
    const Atom running = XInternAtom(display, "_ZELMORA_RUNNING", False);
    const Window root = DefaultRootWindow(display);
    // A small window of this connection's own is the selection's owner; it is never shown.
    const Window owner = XCreateSimpleWindow(display, root, -1, -1, 1, 1, 0, 0, 0);
    // The look and the claim as one step: two copies started together cannot both find the display free.
    XGrabServer(display);
    const int free = XGetSelectionOwner(display, running) == None;
    if (free) XSetSelectionOwner(display, running, owner, CurrentTime);
    XUngrabServer(display);
    XSync(display, False);
    if (!free) XDestroyWindow(display, owner);
    return free;
}
