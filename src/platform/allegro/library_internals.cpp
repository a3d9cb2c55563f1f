// Every read and write of the graphics library's internals, in one checked place: the rest of the backend asks here.
// These records and routines are not part of the library's published interface: their layout is that of the one
// version compiled against, with the build options checked where they are read. A program run against another build of the
// library would read other fields under these names, so the version is checked again when the program runs, and
// the window record is compared with what OpenGL itself reports before anything is read from it.
#include "platform/allegro/library_internals.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>
#ifdef ALLEGRO_WITH_XWINDOWS
#include <GL/glx.h>
#include <xalleg.h>
#endif
#ifdef ALLEGRO_WINDOWS
#include <winalleg.h>
#endif

#include <atomic>
#include <cstdio>
#include <cstring>

#if ALLEGRO_VERSION != 4 || ALLEGRO_SUB_VERSION != 4
#error "the library's internals are read for version 4.4 only"
#endif
#if defined(ALLEGRO_WITH_XWINDOWS) && !defined(ALLEGRO_MULTITHREADED)
#error "the library's X lock exists only in its multithreaded build"
#endif

extern "C" void _handle_key_release(int scancode);  // the library's own release of one key, as from the keyboard

namespace {

// 1 once the running library is the one compiled against, 2 once its window record was also found sound.
std::atomic<int> usable{0};
int pretended = INTERNALS_MATCH;  // a mismatch the game's test build asks the checks to see

// 1 when the running library calls itself by the version compiled against ("Allegro 4.4.3, Unix", say).
int same_version() {
    return pretended != INTERNALS_OTHER_VERSION && std::strstr(allegro_id, ALLEGRO_VERSION_STR) != nullptr;
}

// Says once on standard error which of the game's mends are off, and why.
void tell_mends_off(int version_matches) {
    static int told = 0;
    if (told) return;
    told = 1;
    std::fputs(version_matches
                   ? "The graphics library's window record does not match its OpenGL context: the game's mends to "
                     "the library's window are off (keys let go while the game could not see them, the window's "
                     "watch, name, size and pointer are left to the library).\n"
                   : "The graphics library is not the version the game was built for: the game's mends to the "
                     "library are off (keys let go while the game could not see them, the window's watch, name, "
                     "size and pointer, the timers after a stop are left to the library).\n",
               stderr);
}

}  // namespace

int internals_check_version() {
    if (!same_version()) return 0;
    if (usable == 0) usable = 1;
    return 1;
}

int internals_check() {
    if (!internals_check_version()) {
        tell_mends_off(0);
        return 0;
    }
#ifdef ALLEGRO_WITH_XWINDOWS
    if (pretended == INTERNALS_OTHER_WINDOW || !internals_x_window_record_sound()) {
        tell_mends_off(1);
        return 0;
    }
#endif
    usable = 2;
    return 1;
}

void internals_pretend_mismatch(int mismatch) { pretended = mismatch; }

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

#ifdef ALLEGRO_WINDOWS
namespace {

constexpr const char* FOCUS_WINDOW_CLASS = "allegro focus";  // the OpenGL add-on's own, for its focus window
constexpr int MOST_FOCUS_WINDOWS = 8;  // one per failed full screen; the game tries two at most

struct FocusWindows {
    HWND found[MOST_FOCUS_WINDOWS];
    int count;
};

// Notes a window of the calling thread when it is one of the add-on's focus windows.
BOOL CALLBACK note_focus_window(HWND window, LPARAM list) {
    auto* windows = reinterpret_cast<FocusWindows*>(list);
    char name[32];
    if (GetClassNameA(window, name, sizeof name) > 0 && std::strcmp(name, FOCUS_WINDOW_CLASS) == 0 &&
        windows->count < MOST_FOCUS_WINDOWS)
        windows->found[windows->count++] = window;
    return TRUE;
}

}  // namespace

void internals_remove_focus_windows() {
    if (usable < 1) return;
    FocusWindows windows{};
    // The library's Windows header leaves the system's one without its strict types: the routine is cast to the
    // plain one it declares.
    EnumThreadWindows(GetCurrentThreadId(), reinterpret_cast<WNDENUMPROC>(reinterpret_cast<void*>(note_focus_window)),
                      reinterpret_cast<LPARAM>(&windows));
    for (int i = 0; i < windows.count; i++) DestroyWindow(windows.found[i]);
    if (windows.count > 0) UnregisterClassA(FOCUS_WINDOW_CLASS, GetModuleHandleA(nullptr));
}
#else
void internals_remove_focus_windows() {}
#endif  // ALLEGRO_WINDOWS

#ifdef ALLEGRO_WITH_XWINDOWS
// The X11 records: the library's connection, window, lock and input. Each is read only as far as the checks above
// found the running library to be the one compiled against.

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
#endif  // ALLEGRO_WITH_XWINDOWS
