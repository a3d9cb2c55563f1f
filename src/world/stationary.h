// The stationary ground objects: trees, fir trees and buildings, which fall when struck.
#pragma once

#include "world/entity.h"

// Takes a tree from the ground pool; null when the pool is used up.
Entity* tree_spawn();
// Takes a fir tree from the ground pool; null when the pool is used up.
Entity* fir_tree_spawn();
// Takes a building from the ground pool; null when the pool is used up.
Entity* building_spawn();
// One tick of the awake tree at an index of the active list.
void tree_update(int index);
// One tick of the awake fir tree at an index of the active list.
void fir_tree_update(int index);
// One tick of the awake building at an index of the active list.
void building_update(int index);
// Draws a tree at its screen position.
void tree_draw(Entity* e, int screen_x, int screen_y);
// Draws a fir tree at its screen position.
void fir_tree_draw(Entity* e, int screen_x, int screen_y);
// Draws a building at its screen position.
void building_draw(Entity* e, int screen_x, int screen_y);
