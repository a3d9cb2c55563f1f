// Temporary silent songs until the composed ones land.
#include "data/songs.h"
const SongData title_song = {192, {}};
const SongData game_song = {192, {}};
