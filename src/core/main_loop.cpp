// The fixed-step main loop: keys, logic steps at 60 a second, and a frame after new logic.
#include "core/main_loop.h"

#include "audio/music.h"
#include "core/game.h"
#include "gfx/game_screen.h"
#include "platform/platform.h"
#include "screens/pages.h"
#include "screens/title.h"

int game_state = title;
std::atomic<int> timer_ticks{0};
int logic_clock = 0;
int sound_on = 0;
int drawn_at = 0;
int exit_requested = 0;
int exit_status = 0;

namespace {

// The clock value one tick after c.
int clock_next(int c) { return c + 1 >= CLOCK_PERIOD ? 0 : c + 1; }

}  // namespace

int clock_ahead(int later, int earlier) {
    int d = later - earlier;  // both lie in 0..CLOCK_PERIOD - 1, so this cannot overflow
    if (d > CLOCK_PERIOD / 2) d -= CLOCK_PERIOD;
    if (d < -(CLOCK_PERIOD / 2)) d += CLOCK_PERIOD;
    return d;
}

void timer_tick() { timer_ticks = clock_next(timer_ticks); }

int handle_key(int scancode) {
    if (scancode == SCANCODE_ESC) {
        if (game_state == playing) {
            game_state = title;
            story_reset();
        } else if (intro_countdown != 0) {
            intro_countdown = 0;
        } else {
            exit_requested = 1;
            exit_status = 0;
        }
    } else if (scancode == SCANCODE_ENTER) {
        if (intro_countdown != 0) {
            intro_countdown = 0;
        } else if (game_state == title) {
            game_state = playing;
            new_game();
            return 1;
        }
    } else if (scancode == SCANCODE_M) {
        music_toggle_pause();
    }
    return 0;
}

void logic_step() {
    int started = 0;
    while (!started && !exit_requested && platform_key_waiting()) {
        started = handle_key(platform_read_key());
    }
    if (exit_requested) return;
    if (!started) {
        if (game_state == playing) {
            game_tick();
        } else {
            title_tick();
        }
    }
    logic_clock = clock_next(logic_clock);
}

void main_loop_start() {
    logic_clock = timer_ticks;
    drawn_at = timer_ticks;
}

int main_loop_pass() {
    // The desktop asked the game to end (window closed, terminate signal): end as Escape on the title does.
    if (platform_quit_requested()) {
        exit_requested = 1;
        exit_status = 0;
        return 0;
    }
    // The step for tick T runs once the timer has reached T; the comparison holds across the clocks' wrap.
    while (clock_ahead(timer_ticks, logic_clock) >= 0) {
        logic_step();
        if (exit_requested) return 0;
    }
    if (clock_ahead(logic_clock, drawn_at) > 0) {
        if (game_state == playing) {
            draw_game_screen();
        } else {
            draw_title();
        }
        platform_flush();
        platform_flip();
        drawn_at = logic_clock;
    }
    return 1;
}
