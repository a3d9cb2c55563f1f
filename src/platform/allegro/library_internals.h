// Every read and write of the graphics library's internals, in one place: the rest of the backend asks here.
#pragma once

struct _XDisplay;

// Lets go of one key as if the keyboard had released it (the library's own release routine).
void internals_release_key(int scancode);
// Makes every library timer whose countdown was sent past its period due again at once.
void internals_mend_timers();
// Has the library take the program's path from this routine from now on.
void internals_set_executable_name(void (*name)(char* output, int size));

// The library's own X connection (null before a mode is set); read without its lock.
_XDisplay* internals_x_display();
// The game's window as the library made it (0 before a mode is set).
unsigned long internals_x_window();
// 1 while the library holds the keyboard grabbed (full screen).
int internals_keyboard_grabbed();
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
