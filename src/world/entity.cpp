// The world record's set-up, the ring's wrap rules and boxes from models.
#include "world/entity.h"

#include "gfx/model.h"

void entity_init(Entity* e) {
    e->kind = 0;
    e->x = 0;
    e->y = 0;
    e->vx = 0;
    e->vy = 0;
    e->state = 0;
    e->frame = 0;
    e->hit = 0;
    e->timer = 0;
    // A fresh bomb therefore starts armed, as bomb_update strikes only while strength is above 0.
    e->strength = 1000;
}

float wrapped_distance(float a, float b) {
    // Example: a at 100, b at 65500 gives -65400, below -32768, so it becomes 136.
    float d = a - b;
    if (d > HALF_WORLD) d -= WORLD_WIDTH;
    if (d < -HALF_WORLD) d += WORLD_WIDTH;
    return d;
}

void wrap_x(Entity* e) {
    // An x of exactly 65536 is left as it is.
    if (e->x > WORLD_WIDTH) {
        e->x -= WORLD_WIDTH;
    } else if (e->x < 0) {
        e->x += WORLD_WIDTH;
    }
}

void flip_pose_tick(Entity* e, int period) {
    // With period 8, frame runs 0..7 and state flips every eighth tick, so frame / period stays
    // below 1.
    if (e->frame == period - 1) {
        e->frame = 0;
        e->state = e->state == 0 ? 1 : 0;
    } else {
        e->frame += 1;
    }
}

void mirror_box(Entity* e) {
    // Example: a box from -3 to 5 becomes -5 to 3.
    float left = e->box_left;
    e->box_left = -e->box_right;
    e->box_right = -left;
}

void set_box_from_model(Entity* e, int vertex_count, const ModelVertex* keyframe) {
    model_bounds(vertex_count, keyframe, &e->box_left, &e->box_top, &e->box_right, &e->box_bottom);
}
