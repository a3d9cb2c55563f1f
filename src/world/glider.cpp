// The gliders of the ground population: flying to and fro, ramming the craft, falling and lying wrecked when struck.
#include "world/glider.h"

#include <cstdlib>

#include "core/game.h"
#include "data/ground_models.h"
#include "gfx/model.h"
#include "world/collision.h"
#include "world/human.h"
#include "world/player.h"
#include "world/spatial_grid.h"

namespace {

constexpr int GLIDER_PERIOD = 16;     // ticks per state
constexpr int STATE_HIT = 2;          // the tick-by-tick crumpling after the stroke
constexpr int STATE_WRECK = 3;
constexpr int TURN_STEPS = 3000;      // steps between turns
constexpr int RAM_DAMAGE = 150;       // strength a glider takes from the craft it flies into
constexpr float FALL_ACCELERATION = 1.0f;

// Which keyframes and edge list a state draws: indices into the glider's keyframes and edge lists.
struct GliderPose {
    int from;
    int to;
    int edges;
};
// By state: the two flying poses, the crumpling, the wreck.
constexpr GliderPose GLIDER_POSES[] = {{0, 1, 0}, {1, 0, 1}, {0, 2, 0}, {2, 2, 2}};
constexpr int GLIDER_POSE_COUNT = sizeof(GLIDER_POSES) / sizeof(GLIDER_POSES[0]);

// One tick of a struck glider: it crumples, counts its periods as a wreck and falls to the ground line.
void struck_tick(Entity* e) {
    if (e->state < STATE_HIT) {
        e->timer = 0;
        e->state = STATE_HIT;
        e->frame = 0;
    }
    if (e->frame == GLIDER_PERIOD - 1) {
        e->frame = 0;
        if (e->state == STATE_WRECK) {
            e->timer += 1;
        } else {
            e->state += 1;
        }
    } else {
        e->frame += 1;
    }
    // The fall ends exactly on the ground line, never below it.
    if (e->y > 0.0f) {
        e->vy -= FALL_ACCELERATION;
        e->y += e->vy;
        if (e->y < 0.0f) e->y = 0.0f;
    } else {
        e->y = 0.0f;
    }
}

// One tick of an intact glider: a step, the test against the craft, the turn, the wrap and the wing beat.
void flying_tick(Entity* e) {
    e->x += e->vx;
    e->timer += 1;
    if (box_overlap(e, &player)) {
        player.strength -= RAM_DAMAGE;
        e->vx = -e->vx;
        e->hit = 1;
        population -= 1;
        player.vx = -player.vx;
    }
    if (e->timer == TURN_STEPS) {
        e->vx = -e->vx;
        e->timer = 0;
    }
    wrap_x(e);
    flip_pose_tick(e, GLIDER_PERIOD);
}

}  // namespace

Entity* glider_spawn() { return ground_spawn(KIND_GLIDER, GLIDER_VERTICES, GLIDER_K1, glider_draw); }

void glider_update(int index) {
    Entity* e = active_list[index];
    if (e->hit != 0) {
        struck_tick(e);
    } else {
        flying_tick(e);
    }
    const int leaves = mover_sleep(e, wrapped_distance(e->x, player.x));
    // Last: the entry moved into this slot has its own tick here.
    if (leaves) active_remove(index);
}

void glider_draw(Entity* e, int screen_x, int screen_y) {
    if (e->state < 0 || e->state >= GLIDER_POSE_COUNT) return;
    const ModelVertex* const keyframes[] = {GLIDER_K1, GLIDER_K2, GLIDER_K3};
    const ModelEdge* const edge_lists[] = {GLIDER_E1, GLIDER_E2, GLIDER_E3};
    const GliderPose& pose = GLIDER_POSES[e->state];
    const float t = static_cast<float>(e->frame) / static_cast<float>(GLIDER_PERIOD);
    if (e->vx < 0) {
        draw_model_mirrored(screen_x, screen_y, GLIDER_VERTICES, GLIDER_EDGES, keyframes[pose.from],
                            keyframes[pose.to], edge_lists[pose.edges], t);
    } else {
        draw_model(screen_x, screen_y, GLIDER_VERTICES, GLIDER_EDGES, keyframes[pose.from], keyframes[pose.to],
                   edge_lists[pose.edges], t);
    }
}
