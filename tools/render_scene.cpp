// Renders a scene of the game that keys cannot reach in a few minutes into a 640x480 PNG: render-scene credits OUT.png
//
// The game runs headless through its own start-up order and main loop: Enter skips the intro, Enter starts a
// game. The one step a player could not take at once is made here: the population is set to nothing left,
// as if the last building had just fallen. From there the game's own end phase runs until the credits page
// has rolled up the screen, and the last frame drawn is rasterised.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "audio/music.h"
#include "audio/sound_effects.h"
#include "core/game.h"
#include "core/main_loop.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "command_line.h"
#include "raster.h"
#include "screens/pages.h"

namespace {

constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;
constexpr unsigned SEED = 1;          // a fixed seed: the same world, the same picture every time
constexpr int PLAY_STEPS = 120;       // steps of play before the population is gone
constexpr int CREDITS_STEPS = 1620;   // end-phase steps: 300 for the closing messages, then 3 a pixel of roll

// Runs the loop for steps logic steps, one tick and one pass at a time, drawing a frame after each.
void run_steps(int steps) {
    for (int i = 0; i < steps; i++) {
        headless_advance_clock(1);
        main_loop_pass();
    }
}

// Types one key and lets the loop read it.
void type_key(int scancode) {
    headless_type_key(scancode);
    run_steps(1);
}

// The credits page of a won game, rolled up until its first line stands near the top of the screen.
void play_to_credits() {
    type_key(SCANCODE_ENTER);  // skips the intro
    type_key(SCANCODE_ENTER);  // starts a game
    run_steps(PLAY_STEPS);
    population = 0;
    run_steps(CREDITS_STEPS);
}

// A scene by name and how the game is played to it.
struct Scene {
    const char* name;
    void (*play)();
};

const Scene SCENES[] = {
    {"credits", play_to_credits},
};

}  // namespace

int main(int argc, char** argv) {
    const ToolCommandLine line = {"render-scene",
                                  "Plays the game headless to a scene that keys cannot reach in a few minutes and\n"
                                  "draws its last frame into a 640x480 PNG picture. SCENE is one of: credits (the\n"
                                  "credits page of a won game, rolled up).\n",
                                  nullptr, 0, "SCENE OUT.png", 2};
    const char* operands[2] = {nullptr, nullptr};
    const int status = read_command_line(&line, argc, argv, operands);
    if (status >= 0) return status;
    const Scene* scene = nullptr;
    for (const Scene& s : SCENES) {
        if (std::strcmp(operands[0], s.name) == 0) scene = &s;
    }
    if (!scene) return command_line_error(&line, "no such scene", operands[0]);
    const char* out = operands[1];

    // Start-up as the game does it, on the headless backend.
    headless_reset();
    std::srand(SEED);
    platform_open_display();
    platform_install_input_and_timer(timer_tick, 60);
    platform_set_drawing_state();
    game_state = title;
    story_reset();
    build_sound_effects();
    sound_on = 1;
    platform_install_sound();
    music_start_title();
    main_loop_start();

    scene->play();
    if (headless_record_count() == 0 || headless_records_dropped() != 0) {
        std::fprintf(stderr, "render-scene: the last frame was not recorded whole\n");
        return 1;
    }
    Canvas c = canvas_make(SCREEN_W, SCREEN_H, 0, 0, 0);
    canvas_draw_records(&c, 0, 0, 1);
    const int ok = canvas_write_png(&c, out);
    canvas_free(&c);
    if (!ok) {
        std::fprintf(stderr, "render-scene: cannot write %s\n", out);
        return 1;
    }
    return 0;
}
