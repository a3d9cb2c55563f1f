// Keyboard focus: held keys count as released while the keyboard's presses go to another window.
#pragma once

#include <X11/Xlib.h>

// Notes whether this event (read from the game's queue, not yet handled) can change where key presses go.
void focus_note_event(const XEvent* event);
// After the library has handled a batch of events that could move the focus: when the keyboard's presses no
// longer come to the game's window, releases every key the game still holds. Call with the display locked.
void focus_check(Display* display, Window window);
