// Every read and write of the graphics library's internals, in one place: the rest of the backend asks here.
#include "platform/allegro/library_internals.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>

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
