// The ground objects' tables: the pool, the awake list, the grid of sleeping columns, waking and removal.
#include "world/spatial_grid.h"

#include <cstdint>
#include <cstdlib>

#include "world/glider.h"
#include "world/human.h"
#include "world/stationary.h"

Entity ground_pool[GROUND_POOL_SIZE];
int ground_pool_count = 0;
Entity* active_list[ACTIVE_MAX];
int active_count = 0;
int grid_count[GRID_COLUMNS];
Entity* grid_slot[GRID_COLUMNS][GRID_COLUMN_SIZE];
// By kind code: human, tree, glider, building, fir tree.
KindUpdate kind_update[KIND_COUNT] = {human_update, tree_update, glider_update, building_update, fir_tree_update};

Entity* ground_pool_take() {
    if (ground_pool_count >= GROUND_POOL_SIZE) return nullptr;
    Entity* e = &ground_pool[ground_pool_count];
    entity_init(e);
    return e;
}

Entity* ground_spawn(int kind, int vertex_count, const ModelVertex* first_keyframe, DrawFunction draw) {
    Entity* e = ground_pool_take();
    if (!e) return nullptr;
    set_box_from_model(e, vertex_count, first_keyframe);
    e->draw = draw;
    e->kind = kind;
    if (std::rand() & 256) {
        e->vx = 1.0f;
    } else {
        e->vx = -1.0f;
        mirror_box(e);
    }
    ground_pool_count += 1;
    return e;
}

void run_kind_update(int index) {
    int kind = active_list[index]->kind;
    if (kind >= 0 && kind < KIND_COUNT && kind_update[kind]) kind_update[kind](index);
}

void grid_clear() {
    for (int k = 0; k < GRID_COLUMNS; k++) grid_count[k] = 0;
}

int grid_column_of(float x) {
    // Truncate toward zero to a 32-bit int, then an arithmetic shift: x <= -1 lands in column 63.
    // Positions far outside the ring are clamped first, so the conversion stays defined.
    float clamped = x;
    if (!(clamped > -2147483520.0f)) clamped = -2147483520.0f;
    if (clamped > 2147483520.0f) clamped = 2147483520.0f;
    int32_t whole = static_cast<int32_t>(clamped);
    return (whole >> 10) & (GRID_COLUMNS - 1);
}

int grid_insert(Entity* e) {
    int k = grid_column_of(e->x);
    if (grid_count[k] >= GRID_COLUMN_SIZE) return 0;
    grid_slot[k][grid_count[k]] = e;
    grid_count[k] += 1;
    return 1;
}

void grid_wake(int column) {
    int k = column & (GRID_COLUMNS - 1);
    while (grid_count[k] > 0 && active_count < ACTIVE_MAX) {
        grid_count[k] -= 1;
        active_list[active_count] = grid_slot[k][grid_count[k]];
        active_count += 1;
    }
}

void active_remove(int index) {
    active_count -= 1;
    if (index < active_count) {
        active_list[index] = active_list[active_count];
        run_kind_update(index);
    }
}
