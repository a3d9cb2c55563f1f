// The game screen: camera, backdrop, the world's records and the end-phase pages.
#include "gfx/game_screen.h"

void draw_game_screen() {}
