// The music: the title song from start-up, the game song from every new game, M to pause and resume.
#include "audio/music.h"

#include "core/main_loop.h"
#include "data/songs.h"
#include "platform/platform.h"

int music_paused = 0;

void music_start_title() {
    if (sound_on) platform_play_song(&title_song, 1);
}

void music_start_game() {
    if (sound_on) platform_play_song(&game_song, 1);
}

void music_toggle_pause() {
    music_paused ^= 1;
    if (music_paused == 1) {
        platform_pause_song();
    } else {
        platform_resume_song();
    }
}
