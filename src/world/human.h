// The humans of the ground population: spawn, one tick while awake, draw.
#pragma once

#include "world/entity.h"

// Takes a human from the ground pool with its kind, box, draw and facing; null when the pool is used up.
Entity* human_spawn();
// One tick of the awake human at an index of the active list.
void human_update(int index);
// Draws a human at its screen position, facing its way.
void human_draw(Entity* e, int screen_x, int screen_y);
// Puts an awake human or glider to sleep when far from the craft (dx from it); 1 when it is to leave the active list.
int mover_sleep(Entity* e, float dx);
