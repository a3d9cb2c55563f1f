// The graphics library's X11 internals, read and written in one place: its connection, window, lock and input.
#include <allegro.h>
#include <xalleg.h>

#include "platform/allegro/library_internals.h"

_XDisplay* internals_x_display() { return _xwin.display; }

unsigned long internals_x_window() { return _xwin.window; }

int internals_keyboard_grabbed() { return _xwin.keyboard_grabbed; }

void internals_x_lock() { XLOCK(); }

void internals_x_unlock() { XUNLOCK(); }

void internals_replace_x_input(void (*routine)()) { _xwin_input_handler = routine; }

int internals_x_input_is(void (*routine)()) { return _xwin_input_handler == routine; }

void internals_library_x_input() { _xwin_private_handle_input(); }

void internals_read_x_input() { _xwin_handle_input(); }
