// The stationary ground objects: trees, fir trees and buildings, which stand still and fall when struck.
#include "world/stationary.h"

#include <cstdlib>

#include "data/ground_models.h"
#include "gfx/model.h"
#include "world/player.h"
#include "world/spatial_grid.h"

namespace {

constexpr int FALL_PERIOD = 16;       // ticks per state of the falling sequence
constexpr int TREE_LAST_STATE = 3;    // lying, for trees and fir trees
constexpr int BUILDING_LAST_STATE = 4; // rubble

// Which keyframes and edge list a state draws: indices into the kind's keyframes and edge lists.
struct StationaryPose {
    int from;
    int to;
    int edges;
};
// Trees and fir trees by state: standing, tipping, falling, lying.
constexpr StationaryPose TREE_POSES[TREE_LAST_STATE + 1] = {{0, 0, 0}, {0, 1, 0}, {1, 2, 1}, {2, 2, 2}};
// Buildings by state: standing, breaking, leaning, collapsing, rubble.
constexpr StationaryPose BUILDING_POSES[BUILDING_LAST_STATE + 1] = {
    {0, 0, 0}, {0, 1, 0}, {1, 2, 1}, {2, 3, 2}, {3, 3, 3}};

// One tick of every stationary kind: sleep when far from the craft, whatever its height; fall when struck.
void stationary_update(int index, int last_state) {
    Entity* e = active_list[index];
    const float dx = wrapped_distance(e->x, player.x);
    const float reach = static_cast<float>(SLEEP_DISTANCE);
    int leaves = 0;
    if (dx > reach || dx < -reach) leaves = grid_insert(e);  // a full column keeps it awake until the next tick
    if (e->hit != 0) {
        if (e->frame == FALL_PERIOD - 1) {
            e->frame = 0;
            if (e->state < last_state) e->state += 1;
        } else {
            e->frame += 1;
        }
    }
    // Last: the entry moved into this slot has its own tick here.
    if (leaves) active_remove(index);
}

// Draws a stationary object in the pose of its state, mirrored when it faces left.
void stationary_draw(const Entity* e, int screen_x, int screen_y, int vertex_count, int edge_count,
                     const StationaryPose* poses, int pose_count, const ModelVertex* const* keyframes,
                     const ModelEdge* const* edge_lists) {
    if (e->state < 0 || e->state >= pose_count) return;
    const StationaryPose& pose = poses[e->state];
    const float t = static_cast<float>(e->frame) / static_cast<float>(FALL_PERIOD);
    if (e->vx < 0) {
        draw_model_mirrored(screen_x, screen_y, vertex_count, edge_count, keyframes[pose.from], keyframes[pose.to],
                            edge_lists[pose.edges], t);
    } else {
        draw_model(screen_x, screen_y, vertex_count, edge_count, keyframes[pose.from], keyframes[pose.to],
                   edge_lists[pose.edges], t);
    }
}

}  // namespace

Entity* tree_spawn() { return ground_spawn(KIND_TREE, TREE_VERTICES, TREE_K1, tree_draw); }
Entity* fir_tree_spawn() { return ground_spawn(KIND_FIR_TREE, FIR_VERTICES, FIR_K1, fir_tree_draw); }
Entity* building_spawn() { return ground_spawn(KIND_BUILDING, BUILDING_VERTICES, BUILDING_K1, building_draw); }

void tree_update(int index) { stationary_update(index, TREE_LAST_STATE); }
void fir_tree_update(int index) { stationary_update(index, TREE_LAST_STATE); }
void building_update(int index) { stationary_update(index, BUILDING_LAST_STATE); }

void tree_draw(Entity* e, int screen_x, int screen_y) {
    const ModelVertex* const keyframes[] = {TREE_K1, TREE_K2, TREE_K3};
    const ModelEdge* const edge_lists[] = {TREE_E1, TREE_E2, TREE_E3};
    stationary_draw(e, screen_x, screen_y, TREE_VERTICES, TREE_EDGES, TREE_POSES, TREE_LAST_STATE + 1, keyframes,
                    edge_lists);
}

void fir_tree_draw(Entity* e, int screen_x, int screen_y) {
    const ModelVertex* const keyframes[] = {FIR_K1, FIR_K2, FIR_K3};
    const ModelEdge* const edge_lists[] = {FIR_E1, FIR_E2, FIR_E3};
    stationary_draw(e, screen_x, screen_y, FIR_VERTICES, FIR_EDGES, TREE_POSES, TREE_LAST_STATE + 1, keyframes,
                    edge_lists);
}

void building_draw(Entity* e, int screen_x, int screen_y) {
    const ModelVertex* const keyframes[] = {BUILDING_K1, BUILDING_K2, BUILDING_K3, BUILDING_K4};
    const ModelEdge* const edge_lists[] = {BUILDING_E1, BUILDING_E2, BUILDING_E3, BUILDING_E4};
    stationary_draw(e, screen_x, screen_y, BUILDING_VERTICES, BUILDING_EDGES, BUILDING_POSES,
                    BUILDING_LAST_STATE + 1, keyframes, edge_lists);
}
