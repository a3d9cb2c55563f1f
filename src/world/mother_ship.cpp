// The mother ship with its blinking rim and turning eyes, and the recharge pad that hangs below it.
#include "world/mother_ship.h"

#include "data/ship_models.h"
#include "gfx/model.h"

Entity mother_ship;
Entity recharge_pad;

namespace {

constexpr int SHIP_PERIOD = 64;  // ticks in each of the ship's two states

}  // namespace

Entity* mother_ship_spawn() {
    entity_init(&mother_ship);
    set_box_from_model(&mother_ship, SHIP_VERTICES, SHIP_K1);
    mother_ship.draw = mother_ship_draw;
    return &mother_ship;
}

void mother_ship_update() { flip_pose_tick(&mother_ship, SHIP_PERIOD); }

void mother_ship_draw(Entity* record, int screen_x, int screen_y) {
    const float t = static_cast<float>(record->frame) / static_cast<float>(SHIP_PERIOD);
    if (record->state == 0) {
        // Rim lights on, eyes turning from the first pose to the second.
        draw_model(screen_x, screen_y, SHIP_VERTICES, SHIP_EDGES, SHIP_K1, SHIP_K2, SHIP_E1, t);
    } else {
        // Rim lights off, eyes turning back.
        draw_model(screen_x, screen_y, SHIP_VERTICES, SHIP_EDGES, SHIP_K2, SHIP_K1, SHIP_E2, t);
    }
}

Entity* recharge_pad_spawn() {
    entity_init(&recharge_pad);
    set_box_from_model(&recharge_pad, PAD_VERTICES, PAD_K1);
    recharge_pad.draw = recharge_pad_draw;
    return &recharge_pad;
}

void recharge_pad_update() {}

void recharge_pad_draw(Entity* record, int screen_x, int screen_y) {
    (void)record;
    draw_model(screen_x, screen_y, PAD_VERTICES, PAD_EDGES, PAD_K1, PAD_K1, PAD_E1, 0.0f);
}
