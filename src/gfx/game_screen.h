// The game screen: camera, backdrop, the world's records and the end-phase pages.
#pragma once

// Draws one frame of play, or the closing messages or credits once the game is won.
void draw_game_screen();
