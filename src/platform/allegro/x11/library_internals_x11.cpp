// The graphics library's X11 internals, read and written in one place: its connection, window, lock and input.
// Each is read only as far as library_internals.cpp found the running library to be the one compiled against.
#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <GL/glx.h>
#include <xalleg.h>

#include "platform/allegro/library_internals.h"

#ifndef ALLEGRO_MULTITHREADED
#error "the library's X lock exists only in its multithreaded build"
#endif

int internals_x_window_record_sound() {
    // The OpenGL add-on made its context current on this thread, on the library's connection; its drawable is
    // a GLX window of its own, so only the connection can be compared.
    return _xwin.display && _xwin.display == glXGetCurrentDisplay() && _xwin.window != None;
}

_XDisplay* internals_x_display() { return internals_usable() >= 1 ? _xwin.display : nullptr; }

void internals_set_window_class(const char* name) {
    if (internals_usable() >= 1) xwin_set_window_name(name, name);
}

unsigned long internals_x_window() { return internals_usable() == 2 ? _xwin.window : 0; }

int internals_keyboard_grabbed() { return internals_usable() == 2 ? _xwin.keyboard_grabbed : 0; }

int internals_scancode_of_keycode(int keycode) {
    if (internals_usable() != 2 || keycode < 0 || keycode >= 256) return 0;
    return _xwin.keycode_to_scancode[keycode];
}

void internals_x_lock() {
    if (internals_usable() == 2) XLOCK();
}

void internals_x_unlock() {
    if (internals_usable() == 2) XUNLOCK();
}

void internals_replace_x_input(void (*routine)()) {
    if (internals_usable() == 2) _xwin_input_handler = routine;
}

int internals_x_input_is(void (*routine)()) { return internals_usable() == 2 && _xwin_input_handler == routine; }

void internals_library_x_input() {
    if (internals_usable() == 2) _xwin_private_handle_input();
}

void internals_read_x_input() {
    if (internals_usable() == 2) _xwin_handle_input();
}
