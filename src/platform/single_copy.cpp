// One copy of the game per X display: a running copy owns a selection of its own name on the display, which the
// server gives up by itself when that copy's connection closes, however the copy ended.
#include "platform/single_copy.h"

int single_copy_claim(Display* display) {
    if (!display) return 1;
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
