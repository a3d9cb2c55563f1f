// What the real backend asks of the windowing system, answered by Windows: the desktop's mode and the window.
// Windows has no separate display connection to watch: the library's window thread reads the input, a lost
// desktop ends the process by itself, and the library hides the pointer over its window once the mouse is in.
#include <allegro.h>
#include <winalleg.h>

#include <atomic>

#include "platform/allegro/window_system.h"

namespace {

int desktop_width = 0;   // the desktop's mode before the game changed it
int desktop_height = 0;
std::atomic<int> desktop_known{0};  // set once the above are read: the endings' threads read them after this
std::atomic<int> restoring{0};  // the desktop's mode is being put back, or was

// The mode the monitor shows now, from the display settings.
int current_mode(int* width, int* height) {
    DEVMODEW mode = {};
    mode.dmSize = sizeof mode;
    if (!EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode) || mode.dmPelsWidth == 0) return 0;
    *width = static_cast<int>(mode.dmPelsWidth);
    *height = static_cast<int>(mode.dmPelsHeight);
    return 1;
}

}  // namespace

int display_desktop_size(int* width, int* height) {
    display_remember_desktop_mode();
    if (!desktop_known.load(std::memory_order_acquire)) return 0;
    *width = desktop_width;
    *height = desktop_height;
    return 1;
}

int display_shows_mode(int width, int height) {
    int w = 0;
    int h = 0;
    return current_mode(&w, &h) && w == width && h == height;
}

void display_remember_desktop_mode() {
    if (desktop_known.load(std::memory_order_acquire)) return;
    if (current_mode(&desktop_width, &desktop_height)) desktop_known.store(1, std::memory_order_release);
}

void display_restore_desktop_mode() {
    if (!desktop_known.load(std::memory_order_acquire) || restoring.exchange(1)) return;
    int w = 0;
    int h = 0;
    // The mode kept in the registry: the desktop's own, which every switch of the game left in place.
    if (!current_mode(&w, &h) || w != desktop_width || h != desktop_height) ChangeDisplaySettingsW(nullptr, 0);
}

// The library's own full screen switches the mode on Windows; the game never asks for a switch of its own there.
int display_switch_mode(int, int) { return 0; }
void display_switch_back() {}

void display_fence_pointer(int, int) {}
void display_unfence_pointer() {}

void display_hide_pointer() {}

int display_window_size(int* width, int* height) {
    RECT area;
    HWND window = win_get_window();
    if (!window || !GetClientRect(window, &area) || area.right <= 0) return 0;
    *width = static_cast<int>(area.right - area.left);
    *height = static_cast<int>(area.bottom - area.top);
    return 1;
}

void display_resize_window(int width, int height) {
    HWND window = win_get_window();
    if (window) SetWindowPos(window, HWND_TOP, 0, 0, width, height, SWP_NOACTIVATE);
}

// Windows switches the mode for the game's full screen and puts it back itself: the 640x480 mode where the
// monitor shows it, else the desktop's own size, as on a Linux desktop without a window manager.
FullScreenPlace display_full_screen_place() {
    FullScreenPlace place = {0, 0, 0, 0, 0, 0, 1};
    display_desktop_size(&place.width, &place.height);
    return place;
}

void display_take_full_screen(const FullScreenPlace& place) {
    HWND window = win_get_window();
    if (window) SetWindowPos(window, HWND_TOP, place.x, place.y, place.width, place.height, 0);
}

// One copy a user session: the named mutex stays with the process, and the system lets go of it at its end.
int display_claim_for_this_copy() {
    HANDLE copy = CreateMutexW(nullptr, FALSE, L"Local\\zelmora-one-copy");
    return !(copy && GetLastError() == ERROR_ALREADY_EXISTS);
}

// The library names its window after the program.
void window_identity_prepare() {}
void window_identity_set() {}

// The desktop's own mode is read before any switch, so the fallbacks after a refused switch use it.
void window_watch_prepare() { display_remember_desktop_mode(); }
void window_watch_install() {}
// The library's keyboard driver lets go of every held key itself when the window loses the focus.
void window_watch_step() {}
void window_watch_read_if_stalled() {}
int window_watch_stalled() { return 0; }
void window_watch_leave() {}
int window_watch_window_lost() { return 0; }
int window_watch_connection_gone() { return 0; }
