// The synthesised sound effects byte for byte, their playing rules, and which song plays when.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "audio/music.h"
#include "audio/sound_effects.h"
#include "core/main_loop.h"
#include "core/main_routine.h"
#include "data/songs.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "screens/title.h"

extern int sound_effects_built;  // the synthesis's run-once flag, cleared here to run it again

namespace {

// The samples made once, sound on, and an empty log of sound calls; the run's samples are put back after each test.
struct SoundFixture : ::testing::Test {
    int kept_handles[4] = {};
    void SetUp() override {
        headless_reset();
        build_sound_effects();
        kept_handles[0] = sfx_drop;
        kept_handles[1] = sfx_strike;
        kept_handles[2] = sfx_crash;
        kept_handles[3] = sfx_recharge;
        sound_on = 1;
        music_paused = 0;
        game_state = title;
        intro_countdown = 0;
        headless_clear_sound_events();
    }
    void TearDown() override {
        headless_set_samples_fail(0);
        sfx_drop = kept_handles[0];
        sfx_strike = kept_handles[1];
        sfx_crash = kept_handles[2];
        sfx_recharge = kept_handles[3];
        sound_effects_built = 1;
    }
    // Number of sample plays among the recorded sound calls.
    int sample_plays() {
        int n = 0;
        for (int i = 0; i < headless_sound_event_count(); i++) n += headless_sound_event(i)->type == SOUND_SAMPLE;
        return n;
    }
};

// The waveforms written out again from their formulas: sample n of a sound at 44100 per second.
// The envelope is one sine period over 1024 positions, sin(3.1415 n / 512), taken as a 32-bit float.
float expected_time(int n) { return static_cast<float>(n / 44100.0); }
float expected_envelope(int n) { return static_cast<float>(std::sin(n * 3.1415 / 512.0)); }

int expected_crash(int i) {
    double t = expected_time(i), a = 127.0 * expected_envelope(i);
    return static_cast<int>(std::trunc(a * std::sin(2000 * t + 5 * std::sin(600 * t * t)) + 128));
}
int expected_strike(int i) {
    double t = expected_time(i), e = expected_envelope(i), a = 127.0 * e;
    return static_cast<int>(std::trunc(a * std::sin(std::cos(6283 * (1 - e) * t)) + 128));
}
int expected_drop(int i) {
    double t = expected_time(i), a = 127.0 * expected_envelope(i);
    double falling_hz = 2000 - std::floor(i / 2.0);  // times t: the pitch falls one hertz a sample
    return static_cast<int>(std::trunc(a * std::cos(6.283 * falling_hz * t) + 128));
}
int expected_recharge(int i) {
    double t = expected_time(8 * i), a = 127.0 * expected_envelope(8 * i);
    return static_cast<int>(std::trunc(a * std::sin(300 * t + 5 * std::sin(600 * t * t)) + 128));
}

struct EffectCase {
    const char* name;
    const int* handle;
    int length;
    int (*expected)(int);
    int largest_swing;  // the farthest the bytes get from 128 (cutting to whole numbers adds 1 below it)
};
const EffectCase EFFECTS[] = {
    {"drop", &sfx_drop, 1024, expected_drop, 127},
    {"strike", &sfx_strike, 1024, expected_strike, 107},
    {"crash", &sfx_crash, 1024, expected_crash, 127},
    {"recharge", &sfx_recharge, 128, expected_recharge, 125},
};

TEST_F(SoundFixture, EverySampleMatchesItsFormula) {
    for (const EffectCase& c : EFFECTS) {
        SCOPED_TRACE(c.name);
        const unsigned char* data = platform_sample_data(*c.handle);
        ASSERT_NE(data, nullptr);
        int mismatches = 0, first_bad = -1, swing = 0;
        for (int i = 0; i < c.length; i++) {
            if (data[i] != c.expected(i)) {
                if (first_bad < 0) first_bad = i;
                mismatches++;
            }
            swing = std::max(swing, std::abs(data[i] - 128));
        }
        EXPECT_EQ(mismatches, 0) << "first at " << first_bad << ": " << int(data[first_bad < 0 ? 0 : first_bad])
                                 << " instead of " << c.expected(first_bad < 0 ? 0 : first_bad);
        // The envelope really swings: an envelope that stayed at 0 (n / 512 taken as an integer) would not.
        EXPECT_EQ(swing, c.largest_swing);
        // Silent at the start, and back through the zero line half way.
        EXPECT_EQ(data[0], 128);
        if (c.length == 1024) {
            for (int i = 510; i <= 514; i++) EXPECT_NEAR(data[i], 128, 2) << "at " << i;
        }
    }
}

TEST_F(SoundFixture, SecondBuildLeavesTheSamplesAlone) {
    const int handles[] = {sfx_drop, sfx_strike, sfx_crash, sfx_recharge};
    unsigned char* crash = platform_sample_data(sfx_crash);
    const unsigned char kept = crash[100];
    crash[100] = static_cast<unsigned char>(kept ^ 0x55);
    build_sound_effects();
    EXPECT_EQ(crash[100], kept ^ 0x55);
    crash[100] = kept;
    const int after[] = {sfx_drop, sfx_strike, sfx_crash, sfx_recharge};
    for (int k = 0; k < 4; k++) EXPECT_EQ(after[k], handles[k]);
}

TEST_F(SoundFixture, SamplesThatCannotBeMadeLeaveTheGameSilentButRunning) {
    sound_effects_built = 0;
    headless_set_samples_fail(1);
    build_sound_effects();
    EXPECT_EQ(sfx_drop, -1);
    EXPECT_EQ(sfx_strike, -1);
    EXPECT_EQ(sfx_crash, -1);
    EXPECT_EQ(sfx_recharge, -1);
    for (int effect : {sfx_drop, sfx_strike, sfx_crash, sfx_recharge}) play_effect(effect, 100, 128, 1000);
    EXPECT_EQ(sample_plays(), 0);
    // Play goes on: a game starts with its song and the craft drops bombs, without a sound.
    handle_key(SCANCODE_ENTER);
    headless_hold_key(SCANCODE_RCONTROL, 1);
    for (int i = 0; i < 30; i++) logic_step();
    headless_hold_key(SCANCODE_RCONTROL, 0);
    EXPECT_EQ(game_state, playing);
    ASSERT_GE(headless_sound_event_count(), 1);
    EXPECT_EQ(headless_sound_event(0)->song, &game_song);
    EXPECT_EQ(sample_plays(), 0);
}

TEST_F(SoundFixture, PlayEffectLimitsTheVolumeAndNeedsSound) {
    struct {
        int volume;
        int played;
    } cases[] = {{50, 50}, {200, 200}, {250, 250}, {255, 255}, {256, 255}, {400, 255}, {1000, 255}};
    for (const auto& c : cases) {
        headless_clear_sound_events();
        play_effect(sfx_crash, c.volume, 128, 950);
        ASSERT_EQ(headless_sound_event_count(), 1) << c.volume;
        const SoundEvent* e = headless_sound_event(0);
        EXPECT_EQ(e->type, SOUND_SAMPLE);
        EXPECT_EQ(e->handle, sfx_crash);
        EXPECT_EQ(e->volume, c.played) << c.volume;
        EXPECT_EQ(e->pan, 128);
        EXPECT_EQ(e->frequency, 950);
        EXPECT_EQ(e->loop, 0);
    }
    headless_clear_sound_events();
    sound_on = 0;
    play_effect(sfx_drop, 100, 128, 1000);
    EXPECT_EQ(headless_sound_event_total(), 0);
}

TEST_F(SoundFixture, SongsStartLoopingOnlyWhileSoundIsOn) {
    music_start_title();
    music_start_game();
    ASSERT_EQ(headless_sound_event_count(), 2);
    EXPECT_EQ(headless_sound_event(0)->type, SOUND_SONG_PLAY);
    EXPECT_EQ(headless_sound_event(0)->song, &title_song);
    EXPECT_EQ(headless_sound_event(0)->loop, 1);
    EXPECT_EQ(headless_sound_event(1)->song, &game_song);
    EXPECT_EQ(headless_sound_event(1)->loop, 1);
    headless_clear_sound_events();
    sound_on = 0;
    music_start_title();
    music_start_game();
    EXPECT_EQ(headless_sound_event_total(), 0);
}

TEST_F(SoundFixture, MPausesAndResumesInEveryStateAndNewGamesKeepTheFlag) {
    intro_countdown = 500;
    handle_key(SCANCODE_M);  // during the intro
    EXPECT_EQ(music_paused, 1);
    handle_key(SCANCODE_ENTER);  // ends the intro
    handle_key(SCANCODE_ENTER);  // starts a game: the game song plays, the flag stays
    EXPECT_EQ(game_state, playing);
    EXPECT_EQ(music_paused, 1);
    handle_key(SCANCODE_M);  // playing: clears the flag and resumes (nothing audible changes)
    handle_key(SCANCODE_M);  // playing: pauses
    handle_key(SCANCODE_ESC);
    handle_key(SCANCODE_M);  // title after a game: resumes
    handle_key(SCANCODE_ENTER);  // the next game restarts the game song
    EXPECT_EQ(music_paused, 0);
    const struct {
        int type;
        const SongData* song;
    } expected[] = {{SOUND_SONG_PAUSE, nullptr}, {SOUND_SONG_PLAY, &game_song}, {SOUND_SONG_RESUME, nullptr},
                    {SOUND_SONG_PAUSE, nullptr}, {SOUND_SONG_RESUME, nullptr}, {SOUND_SONG_PLAY, &game_song}};
    ASSERT_EQ(headless_sound_event_count(), 6);
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(headless_sound_event(i)->type, expected[i].type) << i;
        EXPECT_EQ(headless_sound_event(i)->song, expected[i].song) << i;
    }
}

// Reports, as the program ends, what start-up left behind: its sound calls and whether the samples exist.
void report_start_up_sound() {
    std::fprintf(stderr, "sound calls:");
    for (int i = 0; i < headless_sound_event_count(); i++) {
        const SoundEvent* e = headless_sound_event(i);
        if (e->type == SOUND_INSTALL) std::fprintf(stderr, " install");
        if (e->type == SOUND_SONG_PLAY) std::fprintf(stderr, " %s-song-loop%d", e->song == &title_song ? "title" : "other", e->loop);
        if (e->type == SOUND_SAMPLE || e->type == SOUND_SONG_PAUSE || e->type == SOUND_SONG_RESUME) std::fprintf(stderr, " other");
    }
    const unsigned char* crash = platform_sample_data(sfx_crash);
    std::fprintf(stderr, ";samples %s\n", sound_effects_built && crash && crash[256] == expected_crash(256) ? "built" : "missing");
}

TEST(SoundStartUp, StartUpBuildsTheSamplesInstallsSoundThenLoopsTheTitleSong) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            headless_reset();
            sound_effects_built = 0;
            sound_on = 0;
            headless_type_key(SCANCODE_ESC);
            headless_type_key(SCANCODE_ESC);
            std::atexit(report_start_up_sound);
            main_routine();
        },
        ::testing::ExitedWithCode(0), "sound calls: install title-song-loop1;samples built");
}

}  // namespace
