// Every read and write of the graphics library's internals, in one checked place: the rest of the backend asks here.
// Its X11 records are read in x11/library_internals_x11.cpp.
// These records and routines are not part of the library's published interface: their layout is that of the one
// version compiled against, with the build options checked where they are read. A program run against another build of the
// library would read other fields under these names, so the version is checked again when the program runs, and
// the window record is compared with what OpenGL itself reports before anything is read from it.
#include "platform/allegro/library_internals.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <atomic>
#include <cstring>

#if ALLEGRO_VERSION != 4 || ALLEGRO_SUB_VERSION != 4
#error "the library's internals are read for version 4.4 only"
#endif

extern "C" void _handle_key_release(int scancode);  // the library's own release of one key, as from the keyboard

namespace {

// 1 once the running library is the one compiled against, 2 once its window record was also found sound.
std::atomic<int> usable{0};

// 1 when the running library calls itself by the version compiled against ("Allegro 4.4.3, Unix", say).
int same_version() { return std::strstr(allegro_id, ALLEGRO_VERSION_STR) != nullptr; }

}  // namespace

int internals_check_version() {
    if (!same_version()) return 0;
    if (usable == 0) usable = 1;
    return 1;
}

int internals_check() {
    if (!internals_check_version()) return 0;
#ifdef ALLEGRO_WITH_XWINDOWS
    if (!internals_x_window_record_sound()) return 0;
#endif
    usable = 2;
    return 1;
}

int internals_usable() { return usable; }

void internals_release_key(int scancode) {
    if (usable >= 1 && scancode > 0 && scancode < KEY_MAX) _handle_key_release(scancode);
}

void internals_mend_timers() {
    if (usable < 1) return;
    for (int i = 0; i < MAX_TIMERS; i++) {
        TIMER_QUEUE& timer = _timer_queue[i];
        if ((timer.proc || timer.param_proc) && timer.speed > 0 && timer.counter > timer.speed)
            timer.counter = timer.speed;
    }
}

int internals_set_executable_name(void (*name)(char* output, int size)) {
    if (usable < 1 || !system_driver) return 0;
    system_driver->get_executable_name = name;
    return 1;
}
