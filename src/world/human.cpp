// The humans of the ground population: spawn, one tick while awake, draw.
#include "world/human.h"

#include "world/spatial_grid.h"

Entity* human_spawn() { return nullptr; }
void human_update(int index) { (void)index; }
void human_draw(Entity* e, int screen_x, int screen_y) {
    (void)e;
    (void)screen_x;
    (void)screen_y;
}
