// What the real backend asks of the windowing system; x11/ answers it on X11, windows/desktop.cpp on Windows.
#pragma once

// The size of the desktop the monitor shows now (its video mode, else the root window); 0 when unknown.
int display_desktop_size(int* width, int* height);
// 1 when the monitor really shows a width x height mode now, as the server reports it to any client.
int display_shows_mode(int width, int height);
// Notes the desktop's video mode before the game changes it.
void display_remember_desktop_mode();
// Puts the desktop's video mode back over the platform's own connection, when the server still lives; does
// nothing a second time (a fault inside it).
void display_restore_desktop_mode();
// Switches the monitor to its width x height mode, shown from the screen's top left corner, where the desktop's
// mode is known (so every ending can put it back); 1 when the monitor then really shows it. A refused switch, or
// one that shows another mode, leaves the desktop's mode in place and gives 0.
int display_switch_mode(int width, int height);
// Puts the desktop's video mode back after display_switch_mode, while the game goes on.
void display_switch_back();
// Holds the pointer inside the screen's top left width x height while the monitor shows only that part, so the
// shown part never pans away under it; harmless where it cannot.
void display_fence_pointer(int width, int height);
// Lets the pointer go anywhere on the screen again.
void display_unfence_pointer();
// Hides the mouse pointer over the game's window (the game reads no mouse); harmless when it cannot.
void display_hide_pointer();
// While on, the library's window thread is woken every few milliseconds, so that a call waiting for it to take in
// an input device's event is answered (on Windows it can sleep past that event); nothing elsewhere.
void display_wake_window_thread(int on);
// The size of the game's window as the server has it; 0 when unknown.
int display_window_size(int* width, int* height);
// Puts the game's (unmanaged) window over the top left width x height of the screen.
void display_resize_window(int width, int height);

// Where the full screen goes on this desktop, and how it gets there.
struct FullScreenPlace {
    int x;                // the primary monitor (the first where none is primary), on the X screen
    int y;
    int width;
    int height;
    int monitor;          // that monitor's number among the desktop's monitors
    int managed;          // 1 when a window manager runs: the full screen is a window it manages
    int may_switch_mode;  // 1 when one monitor shows the whole screen, in video modes the monitor really shows
};
// Finds the primary monitor and whether a window manager runs.
FullScreenPlace display_full_screen_place();
// Makes the window of the mode just set, of the place's size, the full screen there: under a window manager by
// asking it the standard way (it then gives the window the focus and the keys); else by covering the monitor.
void display_take_full_screen(const FullScreenPlace& place);
// Claims the display for this copy of the game for as long as it runs; 0 when another copy holds it.
int display_claim_for_this_copy();
// Before a mode is set: the windows the library makes carry the game's class and title.
void window_identity_prepare();
// On the game's window: its title as today's desktops read it, and the game's icon.
void window_identity_set();

// As soon as the library is up: a lost connection ends the game with its message, and X errors about the game's
// window, once destroyed, will be ignored.
void window_watch_prepare();
// Puts the watch around the library's X input routine for the window of the mode just set.
void window_watch_install();
// Once a logic step, on the main thread: reads what the platform's own connection heard about the game's window
// (focus, pointer, destruction) and releases the held keys that the keyboard reports up.
void window_watch_step();
// When the library's background thread has not read the X input for a while (a sound device blocks it), reads
// it on the calling thread instead, so the keys keep coming.
void window_watch_read_if_stalled();
// 1 when the library's background thread has not come by for a while (it is blocked).
int window_watch_stalled();
// The game is ending: from now on the window's destruction is its own doing.
void window_watch_leave();
// 1 once another program destroyed the game's window.
int window_watch_window_lost();
// 1 when the X server has closed its end of the game's connection (or it cannot be polled at all); safe inside a
// signal handler.
int window_watch_connection_gone();
