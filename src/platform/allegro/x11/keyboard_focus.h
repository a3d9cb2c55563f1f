// Keyboard focus and the keyboard's real state: held keys count as released once the keyboard says they are.
#pragma once

#include <X11/Xlib.h>

// Notes whether this event (read from the platform's own connection) can change where key presses go.
void focus_note_event(const XEvent* event);
// When the keyboard's presses no longer come to the game's window, releases every key the game still holds, and
// releases every held key that the keyboard reports up; display is the platform's own connection. Call on the
// main thread, once a logic step.
void keys_reconcile(Display* display, Window window);
