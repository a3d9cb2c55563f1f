// The gliders of the ground population: spawn, one tick while awake, draw.
#include "world/glider.h"

#include "world/spatial_grid.h"

Entity* glider_spawn() { return nullptr; }
void glider_update(int index) { (void)index; }
void glider_draw(Entity* e, int screen_x, int screen_y) {
    (void)e;
    (void)screen_x;
    (void)screen_y;
}
