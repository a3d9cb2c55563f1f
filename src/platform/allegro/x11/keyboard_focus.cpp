// Keyboard focus and the keyboard's real state: held keys count as released once the keyboard says they are.
// The library lets go of the keys when its window gets a focus-out event, and of one key when its release event
// comes. Without a window manager the focus often stays with "whatever window the pointer is in", and then
// moving the pointer off the window sends no focus event at all: a key let go out there never reaches the game;
// a focus change in full screen, or an event that came while the game could not read, loses it the same way.
// So once a logic step the keyboard's real state is asked (XQueryKeymap) and every key the game holds that is
// up there is released; and whenever the pointer crosses the window's edge or the focus moves, the game asks
// the server where key presses now go, and releases everything when they go elsewhere.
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

// 1 when the focus has moved away from the game since the last check.
int keyboard_lost(Display* display, Window window) {
    if (!focus_may_have_moved) return 0;
    focus_may_have_moved = 0;
    const int ours = keyboard_is_ours(display, window);
    const int lost = had_keyboard && !ours;
    had_keyboard = ours;
    return lost;
}

}  // namespace

void focus_note_event(const XEvent* event) {
    const int type = event->type;
    if (type == EnterNotify || type == LeaveNotify || type == FocusIn || type == FocusOut) focus_may_have_moved = 1;
}

void keys_reconcile(Display* display, Window window) {
    const int release_all = keyboard_lost(display, window);
    // The keys held before the question: a key pressed while it is under way is not taken for one let go.
    char held[KEY_MAX];
    int any = 0;
    for (int i = 0; i < KEY_MAX; i++) any |= held[i] = key[i] ? 1 : 0;
    if (!any) return;
    char down[32] = {};
    if (!release_all && !XQueryKeymap(display, down)) return;
    char still_down[KEY_MAX] = {};
    for (int code = 0; code < 256; code++) {
        if (!(down[code / 8] & (1 << (code % 8)))) continue;
        const int scancode = internals_scancode_of_keycode(code);
        if (scancode > 0 && scancode < KEY_MAX) still_down[scancode] = 1;
    }
    internals_x_lock();
    for (int i = 0; i < KEY_MAX; i++) {
        if (held[i] && key[i] && !still_down[i]) internals_release_key(i);
    }
    internals_x_unlock();
}
