// The music: which song plays when, and the player's pause flag.
#pragma once

extern int music_paused;  // 1 while the player has paused the music with M

// Starts the title song, looping, when sound is on.
void music_start_title();
// Starts the game song from its beginning, looping, when sound is on; the pause flag is left alone.
void music_start_game();
// M: flips the pause flag, then pauses or resumes the current song to match it.
void music_toggle_pause();
