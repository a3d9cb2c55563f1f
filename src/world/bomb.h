// The craft's bombs: a small table of falling records that strike the awake ground objects they touch.
#pragma once

#include "world/entity.h"

constexpr int BOMB_MAX = 64;  // bombs in flight at most

extern Entity bomb_table[BOMB_MAX];  // the bombs in flight, in its first bomb_count records
extern int bomb_count;               // bombs in flight

// Takes the next bomb record, cleared, with the bomb's box and draw; null when 64 are in flight.
Entity* bomb_spawn();
// One tick of the bomb at index: move, wrap, spin, strike while armed, fall, vanish at the ground line.
void bomb_update(int index);
// Draws a bomb at its screen position.
void bomb_draw(Entity* record, int screen_x, int screen_y);
// The population an intact ground object of this kind takes with it when struck: 1, 100 for a building, 0 for trees.
int struck_population(int kind);
