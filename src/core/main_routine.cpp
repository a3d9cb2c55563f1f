// Start-up in its fixed order: clock seed, display, input and timer, drawing state, texts, sound, music.
#include "core/main_routine.h"

#include <cstdlib>
#include <ctime>

#include "audio/music.h"
#include "audio/sound_effects.h"
#include "core/main_loop.h"
#include "platform/platform.h"
#include "screens/pages.h"

int main_routine() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    if (!platform_open_display()) {
        platform_report_failure("Cannot set graphics mode.\n");
        platform_exit(-1);
    }
    platform_install_input_and_timer(timer_tick, 60);
    platform_set_drawing_state();
    game_state = title;
    story_reset();
    build_sound_effects();
    sound_on = 1;
    platform_install_sound();
    music_start_title();
    main_loop_start();
    while (main_loop_pass()) {
    }
    platform_exit(exit_status);
}
