// Faults from outside, on the headless backend: no display, clocks that run for a very long time, and keys held
// or mashed in every combination.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "audio/music.h"
#include "audio/sound_effects.h"
#include "core/game.h"
#include "core/invariants.h"
#include "core/main_loop.h"
#include "core/main_routine.h"
#include "core/readouts.h"
#include "gfx/instruments.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "screens/pages.h"
#include "screens/title.h"
#include "world/bomb.h"
#include "world/mother_ship.h"
#include "world/player.h"
#include "world/spatial_grid.h"

namespace {

constexpr int PICTURE_PERIOD = 9875712;  // least common multiple of the periods the pictures take from the clock

// FNV-1a digest of the primitives recorded so far: kinds, colours and points.
uint64_t recorded_digest() {
    uint64_t h = 14695981039346656037ULL;
    auto mix = [&h](const void* data, size_t size) {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; i++) {
            h ^= p[i];
            h *= 1099511628211ULL;
        }
    };
    for (int i = 0; i < headless_record_count(); i++) {
        const DrawRecord* r = headless_record(i);
        const int head[] = {r->type, r->red, r->green, r->blue, r->count};
        mix(head, sizeof head);
        mix(&headless_coords()[r->first], 2 * static_cast<size_t>(r->count) * sizeof(float));
    }
    return h;
}

// The first awake ground object of a kind (the fixture's world has all kinds awake).
Entity* awake_of(int kind) {
    for (int i = 0; i < active_count; i++) {
        if (active_list[i]->kind == kind) return active_list[i];
    }
    return &ground_pool[0];
}

// A program started as the main routine does, on the headless backend, with the loop prepared.
struct ProgramFixture : ::testing::Test {
    void SetUp() override {
        headless_reset();
        std::srand(3);
        timer_ticks = 0;
        exit_requested = 0;
        exit_status = 0;
        music_paused = 0;
        intro_countdown = 719;
        platform_install_input_and_timer(timer_tick, 60);
        game_state = title;
        story_reset();
        build_sound_effects();
        sound_on = 1;
        music_start_title();
        main_loop_start();
    }
    // One tick of the clock and one pass of the loop.
    int pass() {
        headless_advance_clock(1);
        return main_loop_pass();
    }
    // Checks the world and the last frame; returns the first broken rule, or an empty text.
    std::string broken() {
        InvariantReport report;
        invariant_report_clear(&report);
        check_world(&report);
        check_frame(&report);
        return report.faults ? report.first : "";
    }
};

TEST(NoDisplay, SaysWhyAndExitsWithMinusOne) {
    EXPECT_EXIT(
        {
            headless_reset();
            headless_set_display_available(0);
            main_routine();
        },
        ::testing::ExitedWithCode(255), "Cannot set graphics mode.");
}

// The clocks wrap back to 0 instead of overflowing after 2^31 ticks (413 days): steps and frames go on one per
// tick across the wrap.
TEST_F(ProgramFixture, ClocksRunOnAcrossTheirWrap) {
    intro_countdown = 0;
    timer_ticks = CLOCK_PERIOD - 3;
    main_loop_start();
    ASSERT_EQ(main_loop_pass(), 1);  // the step of the current tick runs at once
    const int flips = headless_flip_count();
    ticker_count = 0;
    for (int i = 0; i < 6; i++) {
        ASSERT_EQ(pass(), 1);
        // One step and one frame per tick: the ticker counts once, the frame is new.
        EXPECT_EQ(ticker_count, i + 1);
        EXPECT_EQ(headless_flip_count(), flips + i + 1);
    }
    EXPECT_EQ(timer_ticks, 3);
    EXPECT_EQ(logic_clock, 4);
    // No tick, no step.
    EXPECT_EQ(main_loop_pass(), 1);
    EXPECT_EQ(logic_clock, 4);
    EXPECT_EQ(clock_ahead(2, CLOCK_PERIOD - 2), 4);
    EXPECT_EQ(clock_ahead(CLOCK_PERIOD - 2, 2), -4);
    EXPECT_EQ(CLOCK_PERIOD % PICTURE_PERIOD, 0);
}

// Every picture that follows the logic clock repeats after PICTURE_PERIOD steps, so the wrap shows no jump. A
// new animation with another period breaks this, and CLOCK_PERIOD must then change with it.
TEST_F(ProgramFixture, PicturesRepeatWithTheClocksPeriod) {
    intro_countdown = 0;
    for (int clock : {0, 250, 1000003, PICTURE_PERIOD - 1}) {
        // The title's main view; the dove and the ticker are put back between the two frames.
        headless_clear_records();
        dove_wait = 0;
        dove_x = 300;
        dove_y = 120;
        dove_dir = -1;
        ticker_count = 170;
        logic_clock = clock;
        draw_title();
        const uint64_t first = recorded_digest();
        headless_clear_records();
        dove_x = 300;
        dove_y = 120;
        ticker_count = 170;
        logic_clock = clock + 216 * PICTURE_PERIOD;
        draw_title();
        EXPECT_EQ(recorded_digest(), first) << "title at clock " << clock;

        // The instruments with both altitude signs: the pull-up sign and the descend prompt.
        new_game();
        player.y = 1000;
        player.vy = -10;
        headless_clear_records();
        descend_prompt_timer = 5;
        logic_clock = clock;
        draw_instruments();
        const uint64_t signs = recorded_digest();
        headless_clear_records();
        descend_prompt_timer = 5;
        logic_clock = clock + 216 * PICTURE_PERIOD;
        draw_instruments();
        EXPECT_EQ(recorded_digest(), signs) << "instruments at clock " << clock;
    }
}

// The end phase watched for ever: its counts stop short of overflowing and the credits still draw.
TEST_F(ProgramFixture, EndPhaseCountsStopShortOfOverflow) {
    handle_key(SCANCODE_ENTER);
    intro_countdown = 0;
    handle_key(SCANCODE_ENTER);
    ASSERT_EQ(game_state, playing);
    population = 0;
    end_timer = END_TIMER_LIMIT - 2;
    credits_scroll = END_TIMER_LIMIT - 302;
    for (int i = 0; i < 5; i++) ASSERT_EQ(pass(), 1);
    EXPECT_EQ(end_timer, END_TIMER_LIMIT);
    EXPECT_LE(credits_scroll, END_TIMER_LIMIT);
    EXPECT_EQ(broken(), "");
}

// Every key of the keyboard held at once, and a flood of typed keys every step, on the title, through the intro
// and in play: the program runs on and its rules hold. Escape is left out of the flood here.
TEST_F(ProgramFixture, EveryKeyHeldAndAFloodTyped) {
    for (int k = 0; k < SCANCODE_COUNT; k++) headless_hold_key(k, 1);
    unsigned next = 12345;
    int games = 0;
    for (int step = 0; step < 4000; step++) {
        for (int i = 0; i < 40; i++) {
            next = next * 1103515245u + 12345u;
            int key = static_cast<int>((next >> 16) % 140) - 6;  // a few values outside the scancodes too
            if (key == SCANCODE_ESC) key = SCANCODE_ENTER;
            headless_type_key(key);
        }
        const int before = game_state;
        ASSERT_EQ(pass(), 1) << "the program ended at step " << step;
        games += before == title && game_state == playing;
        const std::string fault = broken();
        ASSERT_EQ(fault, "") << "step " << step;
    }
    EXPECT_EQ(games, 1);
    // All four cursor keys thrust left and down, right Control drops bombs: the craft dives into the ground.
    EXPECT_LT(energy, 1000);
    EXPECT_EQ(player.state, 2);
}

// The same flood with Escape in it: the game is left, and on the title the program ends with status 0.
TEST_F(ProgramFixture, FloodWithEscapeEndsTheProgramCleanly) {
    for (int k = 0; k < SCANCODE_COUNT; k++) headless_hold_key(k, 1);
    unsigned next = 777;
    int ended_at = -1;
    for (int step = 0; step < 200 && ended_at < 0; step++) {
        for (int i = 0; i < 40; i++) {
            next = next * 1103515245u + 12345u;
            headless_type_key(static_cast<int>((next >> 16) % SCANCODE_COUNT));
        }
        if (!pass()) ended_at = step;
    }
    EXPECT_GE(ended_at, 0);
    EXPECT_EQ(exit_requested, 1);
    EXPECT_EQ(exit_status, 0);
}

// The checks of the soak tool and the replays find what they are meant to find: each broken rule below, made
// by hand in a fresh world with a few columns awake, is reported, and the untouched world passes.
TEST_F(ProgramFixture, TheWorldChecksCatchBrokenRules) {
    struct Breakage {
        const char* what;
        const char* reported;  // words of the report's first line
        void (*make)();
    };
    const Breakage breakages[] = {
        {"an object both filed and awake", "in 2 places", [] { active_list[active_count++] = grid_slot[10][0]; }},
        {"an awake entry outside the pool", "outside", [] { active_list[0] = &player; }},
        {"a filed entry past the records in use", "outside",
         [] { grid_slot[10][0] = &ground_pool[ground_pool_count]; }},
        {"a column over its capacity", "counts 65", [] { grid_count[12] = GRID_COLUMN_SIZE + 1; }},
        {"a position that is not a number", "not finite", [] { awake_of(KIND_HUMAN)->vx = std::nanf(""); }},
        {"a glider off the ring", "off the ring", [] { awake_of(KIND_GLIDER)->x = 65536.5f; }},
        {"a human beyond its panic steps", "off the ring", [] { awake_of(KIND_HUMAN)->x = -2.5f; }},
        {"a sleeping object in the wrong column", "sleeps in column", [] { grid_slot[20][0]->x += 5000.0f; }},
        {"a struck human still walking", "in state", [] { awake_of(KIND_HUMAN)->hit = 1; }},
        {"a bomb below the ground line", "still in the table", [] {
             Entity* b = bomb_spawn();
             b->x = 100;
             b->y = -1;
         }},
        {"the craft below the ground line", "below the ground", [] { player.y = 5.0f; }},
        {"energy above its top", "energy is 1001", [] { energy = 1001; }},
        {"the end phase with population left", "end phase runs", [] { end_timer = 5; }},
        {"a read-out digit past 9", "shows 10", [] { shield_readout[1].state = 10; }},
    };
    for (const Breakage& b : breakages) {
        new_game();
        player.x = 5000;
        player.y = 100;
        grid_wake(4);
        grid_wake(5);
        InvariantReport report;
        invariant_report_clear(&report);
        ASSERT_EQ(check_world(&report), 0) << report.first;
        b.make();
        EXPECT_GT(check_world(&report), 0) << b.what;
        EXPECT_NE(std::strstr(report.first, b.reported), nullptr) << b.what << ": " << report.first;
    }

    // The population may fall during a game, never rise.
    new_game();
    PopulationWatch watch;
    population_watch_start(&watch);
    InvariantReport report;
    invariant_report_clear(&report);
    population -= 100;
    EXPECT_EQ(check_population(&watch, &report), 0);
    population += 1;
    EXPECT_EQ(check_population(&watch, &report), 1);

    // A drawn line with a coordinate that is not finite.
    headless_clear_records();
    platform_line(0, 0, 10, 10, 255, 255, 255);
    invariant_report_clear(&report);
    EXPECT_EQ(check_frame(&report), 0);
    platform_line(0, std::nanf(""), 10, 10, 255, 255, 255);
    EXPECT_EQ(check_frame(&report), 1);
}

}  // namespace
