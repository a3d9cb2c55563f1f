// Keyboard focus: held keys count as released while the keyboard's presses go to another window.
// The library already lets go of the keys when its window gets a focus-out event. Without a window manager the
// focus often stays with "whatever window the pointer is in", and then moving the pointer off the window sends
// no focus event at all, only a leave event: a key let go out there never reaches the game. So whenever the
// pointer crosses the window's edge or the focus moves, the game asks the server where key presses now go.
#include "platform/allegro/x11/keyboard_focus.h"

#include <allegro.h>

#include "platform/allegro/library_internals.h"

namespace {

int focus_may_have_moved = 0;  // a crossing or focus event came since the last check
int had_keyboard = 1;          // key presses went to the game at the last check

// The child of the root window that holds w (w itself for a top-level window); None when w is not known.
Window top_level(Display* display, Window w) {
    for (int depth = 0; depth < 64 && w != None; depth++) {
        Window root, parent, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, w, &root, &parent, &children, &count)) return None;
        if (children) XFree(children);
        if (parent == root) return w;
        w = parent;
    }
    return None;
}

// 1 when key presses go to the game's window: it holds the focus, or the focus follows the pointer and the
// pointer is inside it, or the game has the keyboard grabbed (full screen).
int keyboard_is_ours(Display* display, Window window) {
    if (internals_keyboard_grabbed()) return 1;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus == None) return 0;
    const Window ours = top_level(display, window);
    if (focus != PointerRoot) return top_level(display, focus) == ours;
    Window root, child;
    int root_x, root_y, x, y;
    unsigned int buttons;
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &root_x, &root_y, &x, &y, &buttons))
        return 0;
    return child != None && child == ours;
}

}  // namespace

void focus_note_event(const XEvent* event) {
    const int type = event->type;
    if (type == EnterNotify || type == LeaveNotify || type == FocusIn || type == FocusOut) focus_may_have_moved = 1;
}

void focus_check(Display* display, Window window) {
    if (!focus_may_have_moved) return;
    focus_may_have_moved = 0;
    const int ours = keyboard_is_ours(display, window);
    if (had_keyboard && !ours) {
        for (int i = 0; i < KEY_MAX; i++) {
            if (key[i]) internals_release_key(i);
        }
    }
    had_keyboard = ours;
}
