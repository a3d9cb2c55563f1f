// The game itself: a new game, the logic step of play, the world's update order and the end phase.
#include "core/game.h"

#include "audio/music.h"

int population = 0;
int energy = 0;
int shield = 0;
int end_timer = 0;
float star_x[STAR_COUNT];
float star_y[STAR_COUNT];

void new_game() { music_start_game(); }
void game_tick() {}
void world_update() {}
