// The gliders of the ground population: spawn, one tick while awake, draw.
#pragma once

#include "world/entity.h"

// Takes a glider from the ground pool with its kind, box, draw and facing; null when the pool is used up.
Entity* glider_spawn();
// One tick of the awake glider at an index of the active list.
void glider_update(int index);
// Draws a glider at its screen position, facing its way.
void glider_draw(Entity* e, int screen_x, int screen_y);
