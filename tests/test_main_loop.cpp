// The main loop's key table, catch-up and drawing rules, on the headless backend.
#include <gtest/gtest.h>

#include "audio/music.h"
#include "core/game.h"
#include "core/main_loop.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "screens/pages.h"
#include "screens/title.h"

namespace {

// A freshly started program on the headless backend, with the loop prepared.
struct LoopFixture : ::testing::Test {
    void SetUp() override {
        headless_reset();
        timer_ticks = 0;
        game_state = title;
        intro_countdown = 719;
        music_paused = 0;
        exit_requested = 0;
        exit_status = 0;
        sound_on = 1;
        platform_install_input_and_timer(timer_tick, 60);
        main_loop_start();
    }
    // Advances the clock by one tick and runs one pass of the loop.
    int tick_and_pass() {
        headless_advance_clock(1);
        return main_loop_pass();
    }
    // Counts the recorded song calls of one kind.
    int song_calls(int type) {
        int n = 0;
        for (int i = 0; i < headless_sound_event_count(); i++) n += headless_sound_event(i)->type == type;
        return n;
    }
};

TEST_F(LoopFixture, FirstPassRunsOneStepAndDrawsOneFrame) {
    EXPECT_EQ(main_loop_pass(), 1);
    EXPECT_EQ(logic_clock, 1);
    EXPECT_EQ(headless_flip_count(), 1);
    // No new tick: no step, no frame.
    EXPECT_EQ(main_loop_pass(), 1);
    EXPECT_EQ(logic_clock, 1);
    EXPECT_EQ(headless_flip_count(), 1);
}

TEST_F(LoopFixture, CatchUpRunsEveryDueStepBeforeOneFrame) {
    main_loop_pass();
    headless_advance_clock(5);
    main_loop_pass();
    EXPECT_EQ(logic_clock, 6);
    EXPECT_EQ(headless_flip_count(), 2);
    EXPECT_EQ(intro_countdown, 719 - 6);
}

TEST_F(LoopFixture, EscapeEndsIntroThenQuits) {
    headless_type_key(SCANCODE_ESC);
    EXPECT_EQ(main_loop_pass(), 1);
    EXPECT_EQ(intro_countdown, 0);
    headless_type_key(SCANCODE_ESC);
    EXPECT_EQ(tick_and_pass(), 0);
    EXPECT_EQ(exit_requested, 1);
    EXPECT_EQ(exit_status, 0);
}

TEST_F(LoopFixture, EnterEndsIntroThenStartsGameAndEndsThatStep) {
    headless_type_key(SCANCODE_ENTER);
    main_loop_pass();
    EXPECT_EQ(intro_countdown, 0);
    EXPECT_EQ(game_state, title);
    // Enter then Escape in one step: the game starts, the Escape waits for the next step.
    headless_type_key(SCANCODE_ENTER);
    headless_type_key(SCANCODE_ESC);
    headless_advance_clock(1);
    logic_step();
    EXPECT_EQ(game_state, playing);
    EXPECT_TRUE(platform_key_waiting());
    EXPECT_EQ(song_calls(SOUND_SONG_PLAY), 1);
    logic_step();
    EXPECT_EQ(game_state, title);
    EXPECT_EQ(exit_requested, 0);
}

TEST_F(LoopFixture, EnterWhilePlayingDoesNothingAndEscapeKeepsTheSong) {
    intro_countdown = 0;
    handle_key(SCANCODE_ENTER);
    ASSERT_EQ(game_state, playing);
    headless_clear_sound_events();
    EXPECT_EQ(handle_key(SCANCODE_ENTER), 0);
    EXPECT_EQ(game_state, playing);
    handle_key(SCANCODE_ESC);
    EXPECT_EQ(game_state, title);
    EXPECT_EQ(intro_countdown, 0);
    EXPECT_EQ(headless_sound_event_total(), 0);
}

TEST_F(LoopFixture, MTogglesMusicInEveryStateWithoutLookingAtSound) {
    sound_on = 0;
    handle_key(SCANCODE_M);
    EXPECT_EQ(music_paused, 1);
    intro_countdown = 0;
    handle_key(SCANCODE_ENTER);
    EXPECT_EQ(music_paused, 1);  // a new game neither reads nor clears the flag
    handle_key(SCANCODE_M);
    EXPECT_EQ(music_paused, 0);
    handle_key(SCANCODE_M);
    EXPECT_EQ(music_paused, 1);
    ASSERT_EQ(headless_sound_event_count(), 3);
    EXPECT_EQ(headless_sound_event(0)->type, SOUND_SONG_PAUSE);
    EXPECT_EQ(headless_sound_event(1)->type, SOUND_SONG_RESUME);
    EXPECT_EQ(headless_sound_event(2)->type, SOUND_SONG_PAUSE);
}

TEST_F(LoopFixture, KeysAreReadOnlyWhenAStepIsDueInTypedOrder) {
    main_loop_pass();
    headless_type_key(SCANCODE_M);
    headless_type_key(SCANCODE_M);
    headless_type_key(SCANCODE_ESC);
    main_loop_pass();  // no step due: the keys wait
    EXPECT_EQ(music_paused, 0);
    EXPECT_NE(intro_countdown, 0);
    tick_and_pass();
    EXPECT_EQ(music_paused, 0);
    EXPECT_EQ(intro_countdown, 0);
}

}  // namespace

namespace {

TEST_F(LoopFixture, ARequestFromTheDesktopEndsTheProgramWithZero) {
    intro_countdown = 0;
    handle_key(SCANCODE_ENTER);
    headless_request_quit(1);
    EXPECT_EQ(tick_and_pass(), 0);
    EXPECT_EQ(exit_requested, 1);
    EXPECT_EQ(exit_status, 0);
}

}  // namespace
