// Every read and write of the graphics library's internals, in one place: the rest of the backend asks here.
#include "platform/allegro/library_internals.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <xalleg.h>

extern "C" void _handle_key_release(int scancode);  // the library's own release of one key, as from the keyboard

void internals_release_key(int scancode) { _handle_key_release(scancode); }

void internals_mend_timers() {
    for (int i = 0; i < MAX_TIMERS; i++) {
        TIMER_QUEUE& timer = _timer_queue[i];
        if ((timer.proc || timer.param_proc) && timer.speed > 0 && timer.counter > timer.speed)
            timer.counter = timer.speed;
    }
}

void internals_set_executable_name(void (*name)(char* output, int size)) {
    if (system_driver) system_driver->get_executable_name = name;
}

_XDisplay* internals_x_display() { return _xwin.display; }

unsigned long internals_x_window() { return _xwin.window; }

int internals_keyboard_grabbed() { return _xwin.keyboard_grabbed; }

void internals_x_lock() { XLOCK(); }

void internals_x_unlock() { XUNLOCK(); }

void internals_replace_x_input(void (*routine)()) { _xwin_input_handler = routine; }

int internals_x_input_is(void (*routine)()) { return _xwin_input_handler == routine; }

void internals_library_x_input() { _xwin_private_handle_input(); }

void internals_read_x_input() { _xwin_handle_input(); }
