// The humans of the ground population: walking, turning, panicking near the craft, collapsing when struck.
#include "world/human.h"

#include <cstdlib>

#include "data/ground_models.h"
#include "gfx/model.h"
#include "world/player.h"
#include "world/spatial_grid.h"

namespace {

constexpr int HUMAN_PERIOD = 16;         // ticks per state of the walk and of the collapse
constexpr int WALK_STATES = 4;           // states 0..3 of the walking cycle
constexpr int STATE_COLLAPSING = 5;
constexpr int STATE_LYING = 6;
constexpr int TURN_STEPS = 1000;         // counted steps between turns
constexpr float PANIC_DISTANCE = 100.0f; // closer than this to the craft, a human runs
constexpr int PANIC_EXTRA_STEPS = 2;     // steps added to the normal one while running
constexpr int WRECK_LIFETIME = 99;       // periods after which a far wreck is gone for good

// Which keyframes and edge list a state draws: indices into the human's keyframes and edge lists.
struct HumanPose {
    int from;
    int to;
    int edges;
};
// By state; state 4 is never used.
constexpr HumanPose HUMAN_POSES[] = {
    {0, 1, 0}, {1, 2, 1}, {2, 3, 2}, {3, 0, 3}, {-1, -1, -1}, {4, 5, 4}, {5, 5, 5},
};
constexpr int HUMAN_POSE_COUNT = sizeof(HUMAN_POSES) / sizeof(HUMAN_POSES[0]);

// Counts one tick of the walking cycle: every 16 ticks the next of the four poses.
void walk_frame(Entity* e) {
    if (e->frame == HUMAN_PERIOD - 1) {
        e->frame = 0;
        e->state = (e->state + 1) % WALK_STATES;
    } else {
        e->frame += 1;
    }
}

}  // namespace

Entity* human_spawn() { return ground_spawn(KIND_HUMAN, HUMAN_VERTICES, HUMAN_K1, human_draw); }

int mover_sleep(Entity* e, float dx) {
    const float reach = static_cast<float>(SLEEP_DISTANCE);
    const bool far = dx > reach || dx < -reach || player.y > static_cast<float>(WAKE_HEIGHT);
    if (!far) return 0;
    if (e->hit != 0 && e->timer > WRECK_LIFETIME) return 1;  // an old wreck leaves the world
    return grid_insert(e);  // a full column keeps it awake until the next tick
}

void human_update(int index) {
    Entity* e = active_list[index];
    if (e->hit != 0) {
        if (e->state < STATE_COLLAPSING) {
            e->timer = 0;
            e->state = STATE_COLLAPSING;
            e->frame = 0;
        }
        // Reels for one period, then lies; timer counts the periods since the stroke.
        if (e->frame == HUMAN_PERIOD - 1) {
            e->frame = 0;
            e->state = STATE_LYING;
            e->timer += 1;
        } else {
            e->frame += 1;
        }
    } else {
        e->x += e->vx;
        if (e->timer == TURN_STEPS - 1) {
            e->vx = -e->vx;
            e->timer = 0;
        } else {
            e->timer += 1;
        }
        wrap_x(e);
        walk_frame(e);
    }

    const float dx = wrapped_distance(e->x, player.x);
    const int leaves = mover_sleep(e, dx);

    // Running from the craft: two more steps, uncounted and unwrapped until the next normal step.
    if (e->hit == 0 && dx > -PANIC_DISTANCE && dx < PANIC_DISTANCE) {
        for (int k = 0; k < PANIC_EXTRA_STEPS; k++) {
            e->x += e->vx;
            walk_frame(e);
        }
    }

    // Last: the entry moved into this slot has its own tick here.
    if (leaves) active_remove(index);
}

void human_draw(Entity* e, int screen_x, int screen_y) {
    if (e->state < 0 || e->state >= HUMAN_POSE_COUNT || HUMAN_POSES[e->state].from < 0) return;
    const ModelVertex* const keyframes[] = {HUMAN_K1, HUMAN_K2, HUMAN_K3, HUMAN_K4, HUMAN_K5, HUMAN_K6};
    const ModelEdge* const edge_lists[] = {HUMAN_E1, HUMAN_E2, HUMAN_E3, HUMAN_E4, HUMAN_E5, HUMAN_E6};
    const HumanPose& pose = HUMAN_POSES[e->state];
    const float t = static_cast<float>(e->frame) / static_cast<float>(HUMAN_PERIOD);
    if (e->vx < 0) {
        draw_model_mirrored(screen_x, screen_y, HUMAN_VERTICES, HUMAN_EDGES, keyframes[pose.from],
                            keyframes[pose.to], edge_lists[pose.edges], t);
    } else {
        draw_model(screen_x, screen_y, HUMAN_VERTICES, HUMAN_EDGES, keyframes[pose.from], keyframes[pose.to],
                   edge_lists[pose.edges], t);
    }
}
