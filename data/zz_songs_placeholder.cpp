// Temporary quiet songs (one silent bar each) until the composed ones land.
#include "data/songs.h"
static const unsigned char QUIET_BAR[] = {0x86, 0x00, 0xFF, 0x2F, 0x00};
const SongData title_song = {192, {{QUIET_BAR, 5}}};
const SongData game_song = {192, {{QUIET_BAR, 5}}};
