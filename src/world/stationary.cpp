// The stationary ground objects: trees, fir trees and buildings, which fall when struck.
#include "world/stationary.h"

Entity* tree_spawn() { return nullptr; }
Entity* fir_tree_spawn() { return nullptr; }
Entity* building_spawn() { return nullptr; }
void tree_update(int index) { (void)index; }
void fir_tree_update(int index) { (void)index; }
void building_update(int index) { (void)index; }
void tree_draw(Entity*, int, int) {}
void fir_tree_draw(Entity*, int, int) {}
void building_draw(Entity*, int, int) {}
