// The game's two songs, compiled in as MIDI track data.
#pragma once
// One song in the sound library's in-memory layout: ticks per quarter note and 32 track slots.
struct SongData {
    int divisions;
    struct {
        const unsigned char* data;
        int len;
    } track[32];
};
extern const SongData title_song;  // the title screen's song, looped from start-up
extern const SongData game_song;   // the song of play, restarted by every new game
