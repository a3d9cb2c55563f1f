// The craft's bombs: falling under gravity, armed only low down, striking every awake object they touch.
#include "world/bomb.h"

#include "audio/sound_effects.h"
#include "core/game.h"
#include "data/craft_models.h"
#include "gfx/model.h"
#include "world/collision.h"
#include "world/spatial_grid.h"

Entity bomb_table[BOMB_MAX];
int bomb_count = 0;

namespace {

constexpr int BOMB_PERIOD = 8;              // ticks in each of the two spin states
constexpr float ARMED_CEILING = 750.0f;     // a bomb seen above this height is disarmed for good
constexpr float BOMB_GRAVITY = 0.1f;        // units per tick, added to the fall every tick
constexpr int STRIKE_VOLUME = 100;
constexpr int STRIKE_PAN = 128;
constexpr int STRIKE_FREQUENCY = 1000;

// The bomb model's box, measured the first time a bomb is spawned and kept for every later one.
struct BombBox {
    int measured;
    float left, top, right, bottom;
};
BombBox bomb_box = {0, 0.0f, 0.0f, 0.0f, 0.0f};

// Strikes every awake object that the bomb touches; an object already struck costs nothing more.
void strike_pass(const Entity* b) {
    for (int j = 0; j < active_count; j++) {
        Entity* e = active_list[j];
        if (!box_overlap(b, e)) continue;
        if (e->hit == 0) {
            population -= struck_population(e->kind);
            if (e->kind == KIND_HUMAN) play_effect(sfx_strike, STRIKE_VOLUME, STRIKE_PAN, STRIKE_FREQUENCY);
        }
        e->hit = 1;
    }
}

}  // namespace

int struck_population(int kind) {
    if (kind == KIND_HUMAN || kind == KIND_GLIDER) return 1;
    if (kind == KIND_BUILDING) return 100;
    return 0;
}

Entity* bomb_spawn() {
    if (bomb_count >= BOMB_MAX) return nullptr;
    Entity* b = &bomb_table[bomb_count];
    entity_init(b);
    if (!bomb_box.measured) {
        model_bounds(BOMB_VERTICES, BOMB_K1, &bomb_box.left, &bomb_box.top, &bomb_box.right, &bomb_box.bottom);
        bomb_box.measured = 1;
    }
    b->box_left = bomb_box.left;
    b->box_right = bomb_box.right;
    b->box_top = bomb_box.top;
    b->box_bottom = bomb_box.bottom;
    b->draw = bomb_draw;
    bomb_count += 1;
    return b;
}

void bomb_update(int index) {
    Entity* b = &bomb_table[index];
    b->x += b->vx;
    b->y += b->vy;
    wrap_x(b);
    flip_pose_tick(b, BOMB_PERIOD);
    if (b->strength > 0) {
        // Seen too high: disarmed from now on, but it still strikes on this tick.
        if (b->y > ARMED_CEILING) b->strength = 0;
        strike_pass(b);
    }
    b->vy -= BOMB_GRAVITY;
    if (b->y <= 0.0f) {
        // At the ground line the bomb vanishes; the last bomb takes its place and has its tick now.
        bomb_count -= 1;
        if (index < bomb_count) {
            *b = bomb_table[bomb_count];
            bomb_update(index);
        }
    }
}

void bomb_draw(Entity* record, int screen_x, int screen_y) {
    const float t = static_cast<float>(record->frame) / static_cast<float>(BOMB_PERIOD);
    if (record->state == 0) {
        draw_model(screen_x, screen_y, BOMB_VERTICES, BOMB_EDGES, BOMB_K1, BOMB_K2, BOMB_E1, t);
    } else {
        draw_model(screen_x, screen_y, BOMB_VERTICES, BOMB_EDGES, BOMB_K2, BOMB_K1, BOMB_E2, t);
    }
}
