// The ground objects' tables: the pool, the awake list, the grid of sleeping columns, waking and removal.
#pragma once

#include "world/entity.h"

constexpr int GROUND_POOL_SIZE = 4096;  // ground objects of one game
constexpr int ACTIVE_MAX = 256;         // awake ground objects at most
constexpr int GRID_COLUMNS = 64;        // columns of 1024 units around the ring
constexpr int GRID_COLUMN_SIZE = 64;    // sleeping objects per column at most
constexpr int SLEEP_DISTANCE = 3000;    // farther than this from the craft, ground objects sleep
constexpr int WAKE_HEIGHT = 3000;       // above this the craft wakes nothing

extern Entity ground_pool[GROUND_POOL_SIZE];               // every ground object of the game
extern int ground_pool_count;                              // records taken from the pool
extern Entity* active_list[ACTIVE_MAX];                    // the awake ground objects
extern int active_count;                                   // entries of active_list in use
extern int grid_count[GRID_COLUMNS];                       // sleeping objects filed per column
extern Entity* grid_slot[GRID_COLUMNS][GRID_COLUMN_SIZE];  // the sleeping objects of each column

// A kind's update, run on the awake object at an index of active_list.
typedef void (*KindUpdate)(int index);
// The update of each kind, by kind code; a kind without one is skipped.
extern KindUpdate kind_update[KIND_COUNT];

// Takes the next record of the pool, cleared by entity_init, or null when the pool is used up.
Entity* ground_pool_take();
// Spawns a ground object of a kind: a pool record with its box from the first keyframe, its draw, and a
// random facing (bit 8 of one rand value: set faces right, else left with the box mirrored); null when full.
Entity* ground_spawn(int kind, int vertex_count, const struct ModelVertex* first_keyframe, DrawFunction draw);
// Runs the update of the awake object at index by its kind.
void run_kind_update(int index);
// Empties every column of the grid.
void grid_clear();
// The column 0..63 of a world x.
int grid_column_of(float x);
// Files a record in its column; 1 if filed, 0 if the column is full.
int grid_insert(Entity* e);
// Wakes a column (taken modulo 64): its records go to active_list from the last filed on, while there is room.
void grid_wake(int column);
// Takes the object at index out of active_list; the last entry moves in and is updated at once.
void active_remove(int index);
