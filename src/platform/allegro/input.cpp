// The keyboard as the game reads it: keys held and keys typed, and the tick clock started beside it.
#include <allegro.h>

#include "platform/allegro/clock.h"
#include "platform/allegro/window_system.h"
#include "platform/platform.h"

static_assert(SCANCODE_M == KEY_M && SCANCODE_ESC == KEY_ESC && SCANCODE_ENTER == KEY_ENTER, "scancodes");
static_assert(SCANCODE_LEFT == KEY_LEFT && SCANCODE_RIGHT == KEY_RIGHT && SCANCODE_UP == KEY_UP, "scancodes");
static_assert(SCANCODE_DOWN == KEY_DOWN && SCANCODE_RCONTROL == KEY_RCONTROL && SCANCODE_COUNT == KEY_MAX + 1,
              "scancodes");

void platform_install_input_and_timer(void (*tick)(), int per_second) {
    install_keyboard();
    install_mouse();
    install_timer();
    window_watch_install();
    if (!clock_start(tick, per_second)) install_int_ex(tick, BPS_TO_TIMER(per_second));
}

int platform_key_held(int scancode) {
    return (scancode >= 0 && scancode < SCANCODE_COUNT) ? (key[scancode] ? 1 : 0) : 0;
}
int platform_key_waiting() {
    window_watch_read_if_stalled();
    return keypressed() ? 1 : 0;
}
int platform_read_key() { return readkey() >> 8; }

