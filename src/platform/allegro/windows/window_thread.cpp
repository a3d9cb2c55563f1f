// Keeps the library's window thread awake while the main thread waits on it to take in a keyboard or mouse event.
//
// That thread waits for messages and for the input devices' events together, but once a message is announced it
// reads it with a call that waits for the next message; when the announced one was already taken inside the
// system (as happens while windows of failed full screens come and go), it sleeps there and no longer sees the
// events. Installing or removing the keyboard or mouse hands such an event to it and waits for the answer, so
// the game could stand still at start or at exit. A thread of ours posts an empty message to the game's window
// every few milliseconds meanwhile, which always wakes it.
#include <allegro.h>
#include <winalleg.h>

#include <atomic>

#include "platform/allegro/window_system.h"

namespace {

constexpr DWORD WAKE_EVERY_MS = 5;
std::atomic<int> waking{0};
HANDLE waker = nullptr;

DWORD WINAPI wake_window_thread(void*) {
    while (waking) {
        HWND window = win_get_window();
        if (window) PostMessage(window, WM_NULL, 0, 0);
        Sleep(WAKE_EVERY_MS);
    }
    return 0;
}

}  // namespace

void display_wake_window_thread(int on) {
    if (on && !waker) {
        waking = 1;
        waker = CreateThread(nullptr, 0, wake_window_thread, nullptr, 0, nullptr);
    } else if (!on && waker) {
        waking = 0;
        WaitForSingleObject(waker, 1000);
        CloseHandle(waker);
        waker = nullptr;
    }
}
