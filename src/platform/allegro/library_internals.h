// Every read and write of the graphics library's internals, in one checked place: the rest of the backend asks here.
#pragma once

struct _XDisplay;

// After the library started: checks that the running library is the one compiled against; until then, and when
// it is not, every routine below does nothing or answers "unknown". Returns 1 when it is.
int internals_check_version();
// After the graphics mode is set: checks that the library running is the one compiled against and that its
// records hold what they are read for. When not, every routine below does nothing or answers "unknown", so the
// mends that rely on them are off rather than reading garbage, and standard error says so once. Returns 1 when
// the internals can be used.
int internals_check();
// What the checks find when the game's test build makes them see a mismatch.
enum { INTERNALS_MATCH, INTERNALS_OTHER_VERSION, INTERNALS_OTHER_WINDOW };
// For the game's test build only: from now on the checks find another library version, or a window record
// that does not match, as they would against another build of the library.
void internals_pretend_mismatch(int mismatch);
// How far the internals may be read: 0 not at all, 1 the library's common records, 2 its window record too.
int internals_usable();

// Lets go of one key as if the keyboard had released it (the library's own release routine).
void internals_release_key(int scancode);
// Makes every library timer whose countdown was sent past its period due again at once.
void internals_mend_timers();
// Has the library take the program's path from this routine from now on; 0 when it cannot.
int internals_set_executable_name(void (*name)(char* output, int size));
// After a full screen the library could not set: takes down the small window its OpenGL add-on put up on Windows
// to keep the focus during the change and leaves up when the change fails, where it would cover the desktop's
// corner and keep the keys from the game's window. Nothing elsewhere.
void internals_remove_focus_windows();

// The X11 part, for X11 builds only.
// 1 when the library's window record matches the OpenGL context just made (its connection and a window).
int internals_x_window_record_sound();
// The library's own X connection (null before the library started, or when it is another version).
_XDisplay* internals_x_display();
// Gives the windows the library makes from now on this instance name and class.
void internals_set_window_class(const char* name);
// The game's window as the library made it (0 before a mode is set, or when unknown).
unsigned long internals_x_window();
// 1 while the library holds the keyboard grabbed (full screen).
int internals_keyboard_grabbed();
// The library's scancode for an X keycode (0 when it has none).
int internals_scancode_of_keycode(int keycode);
// Takes and gives back the library's lock on its X connection.
void internals_x_lock();
void internals_x_unlock();
// Puts routine in place of the library's X input handler, which runs on its background thread with the lock held.
void internals_replace_x_input(void (*routine)());
// 1 while routine is the library's X input handler.
int internals_x_input_is(void (*routine)());
// The library's own X input handler, run as it would run on its own (the lock held by the caller).
void internals_library_x_input();
// Reads the X input now on the calling thread, taking the library's lock.
void internals_read_x_input();
