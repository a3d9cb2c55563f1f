// The keyboard as the game reads it: keys held and typed, set right against the keyboard once a tick; the clock started beside it.
#include <allegro.h>

#include "platform/allegro/clock.h"
#include "platform/allegro/window_system.h"
#include "platform/platform.h"

static_assert(SCANCODE_M == KEY_M && SCANCODE_ESC == KEY_ESC && SCANCODE_ENTER == KEY_ENTER, "scancodes");
static_assert(SCANCODE_LEFT == KEY_LEFT && SCANCODE_RIGHT == KEY_RIGHT && SCANCODE_UP == KEY_UP, "scancodes");
static_assert(SCANCODE_DOWN == KEY_DOWN && SCANCODE_RCONTROL == KEY_RCONTROL && SCANCODE_COUNT == KEY_MAX + 1,
              "scancodes");

void platform_install_input_and_timer(void (*tick)(), int per_second) {
    display_wake_window_thread(1);  // the keyboard and mouse are handed to the library's window thread
    install_keyboard();
    install_mouse();
    display_wake_window_thread(0);
    install_timer();
    window_watch_install();
    clock_start(tick, per_second);
}

int platform_key_held(int scancode) {
    return (scancode >= 0 && scancode < SCANCODE_COUNT) ? (key[scancode] ? 1 : 0) : 0;
}
int platform_key_waiting() {
    // Asked first in every logic step: the held keys are set right against the keyboard's real state once a
    // tick, not at every pass of a loop that catches up.
    static long long reconciled_at = -1;
    const long long now = clock_ticks();
    if (now != reconciled_at) {
        reconciled_at = now;
        window_watch_step();
    }
    window_watch_read_if_stalled();
    return keypressed() ? 1 : 0;
}
int platform_read_key() { return readkey() >> 8; }

