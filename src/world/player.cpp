// The player's craft: keys and thrust, bombs, the ground and the pad, waking the grid, ramming, the wreck.
#include "world/player.h"

#include <cmath>
#include <cstdlib>

#include "audio/sound_effects.h"
#include "core/game.h"
#include "data/craft_models.h"
#include "gfx/model.h"
#include "platform/platform.h"
#include "world/bomb.h"
#include "world/collision.h"
#include "world/mother_ship.h"
#include "world/spatial_grid.h"

Entity player;

namespace {

constexpr int FLY_PERIOD = 8;           // ticks in each of the two flying states
constexpr int WRECK_PERIOD = 64;        // ticks of the crash blend
constexpr int STATE_WRECK = 2;
constexpr float THRUST = 0.5f;          // units per tick per tick
constexpr float GRAVITY = 0.1f;
constexpr float DAMPING = 0.98f;        // velocity kept per tick
constexpr int FIRE_COOLDOWN = 9;        // ticks between bombs while the key is held
constexpr float BOMB_LEFT_OFFSET = -25.0f;
constexpr float BOMB_RIGHT_OFFSET = 26.0f;
constexpr float BOMB_DROP_HEIGHT = 10.0f;  // below the craft's origin
constexpr float BOMB_MOMENTUM = 0.8f;      // share of the craft's velocity a bomb keeps
constexpr float BOMB_THROW = 10.0f;        // downward speed added to a bomb
constexpr int ENERGY_MAX = 1000;
constexpr int STRENGTH_MAX = 1000;
constexpr int HARMLESS_IMPACT = 20;     // impacts up to this cost nothing
constexpr float PAD_DAMAGE_DIVISOR = 10.0f;
constexpr int PAN_CENTRE = 128;
constexpr int DROP_VOLUME = 100;
constexpr int RECHARGE_VOLUME = 50;
constexpr int CRASH_VOLUME_FLOOR = 100;  // a crash sounds at max(impact, 100) + 100

// A fresh pitch for an effect: 900 to 1027 thousandths; draws one random number.
int effect_frequency() { return 900 + (std::rand() & 127); }

// Plays the crash for an impact or a ramming damage.
void play_crash(int amount) {
    int frequency = effect_frequency();
    int volume = (amount > CRASH_VOLUME_FLOOR ? amount : CRASH_VOLUME_FLOOR) + 100;
    play_effect(sfx_crash, volume, PAN_CENTRE, frequency);
}

// The grid column under the craft, or -1 while it is too high to wake anything.
int wake_column() {
    if (player.y > static_cast<float>(WAKE_HEIGHT)) return -1;
    return grid_column_of(player.x);
}

// The wreck sinks one unit per tick to the ground line while its crash blend runs to its end.
void wreck_update() {
    if (player.state == 0 || player.state == 1) {
        player.state = STATE_WRECK;
        player.frame = 0;
        player.vx = 0.0f;
        player.vy = 0.0f;
    }
    if (player.y > 0.0f) player.y -= 1.0f;
    if (player.frame <= WRECK_PERIOD - 1) player.frame += 1;
}

// Drops a bomb below the craft when the fire key is held, the cooldown is over and energy is left.
void fire() {
    if (!platform_key_held(SCANCODE_RCONTROL) || player.timer != 0 || energy <= 0) return;
    Entity* b = bomb_spawn();
    if (!b) return;  // the table is full: no sound, no cost, no cooldown
    // The side comes first, then the drop sound's pitch, each from its own random number.
    float offset = ((std::rand() >> 10) & 1) ? BOMB_RIGHT_OFFSET : BOMB_LEFT_OFFSET;
    play_effect(sfx_drop, DROP_VOLUME, PAN_CENTRE, effect_frequency());
    // A bomb costs 2; the last single unit still buys one.
    energy -= 1;
    if (energy != 0) energy -= 1;
    b->x = player.x + offset;
    b->y = player.y - BOMB_DROP_HEIGHT;
    b->vx = BOMB_MOMENTUM * player.vx;
    b->vy = BOMB_MOMENTUM * player.vy - BOMB_THROW;
    player.timer = FIRE_COOLDOWN;
}

// Resting on the pad recharges; hitting it hard costs a tenth of the impact.
void pad_contact() {
    int impact = static_cast<int>(player.vx * player.vx + player.vy * player.vy);
    player.y -= player.vy;
    player.vy = -player.vy;
    if (impact > HARMLESS_IMPACT) {
        player.strength = static_cast<int>(static_cast<float>(player.strength) -
                                           static_cast<float>(impact) / PAD_DAMAGE_DIVISOR);
        return;
    }
    if (energy <= ENERGY_MAX - 1) {
        energy += 1;
        play_effect(sfx_recharge, RECHARGE_VOLUME, PAN_CENTRE, effect_frequency());
    }
    if (player.strength <= STRENGTH_MAX - 1) player.strength += 1;
}

// The craft strikes every intact awake object whose box holds its origin, bouncing back from each.
void ram() {
    for (int i = 0; i < active_count; i++) {
        Entity* e = active_list[i];
        if (!point_in_box(&player, e) || e->hit != 0) continue;
        int damage = static_cast<int>(std::sqrt(player.vx * player.vx + player.vy * player.vy));
        player.strength -= damage;
        play_crash(damage);
        population -= struck_population(e->kind);
        e->hit = 1;
        player.vx = -player.vx;
        player.vy = -player.vy;
    }
}

}  // namespace

Entity* player_spawn() {
    entity_init(&player);
    set_box_from_model(&player, CRAFT_VERTICES, CRAFT_K1);
    player.draw = player_draw;
    return &player;
}

void player_update() {
    if (player.strength < 0) {
        wreck_update();
        return;
    }

    // Thrust: left wins over right, down over up.
    float ax = 0.0f;
    float ay = 0.0f;
    if (platform_key_held(SCANCODE_RIGHT)) ax = 1.0f;
    if (platform_key_held(SCANCODE_LEFT)) ax = -1.0f;
    if (platform_key_held(SCANCODE_UP)) ay = 1.0f;
    if (platform_key_held(SCANCODE_DOWN)) ay = -1.0f;

    if (player.timer != 0) player.timer -= 1;
    fire();

    player.vx = DAMPING * (player.vx + THRUST * ax);
    player.vy = DAMPING * (player.vy + THRUST * ay - GRAVITY);

    const int old_column = wake_column();

    // The pad is solid sideways: a move into it is taken back and the craft bounces.
    player.x += player.vx;
    if (box_overlap(&player, &recharge_pad)) {
        player.x -= player.vx;
        player.vx = -player.vx;
    }

    // The ground line: the box comes to rest on it and the craft bounces; a hard landing costs shield.
    player.y += player.vy;
    if (player.y + player.box_bottom < 0.0f) {
        int impact = static_cast<int>(10.0f * (player.vx * player.vx + player.vy * player.vy));
        player.y = -player.box_bottom;
        player.vy = -player.vy;
        if (impact > HARMLESS_IMPACT) {
            player.strength -= impact;
            play_crash(impact);
        }
    }
    if (box_overlap(&player, &recharge_pad)) pad_contact();

    // Coming into a new column (or down to waking height) wakes it and its two neighbours.
    const int new_column = wake_column();
    if (new_column != old_column && new_column != -1) {
        grid_wake(new_column);
        grid_wake(new_column - 1);
        grid_wake(new_column + 1);
    }

    wrap_x(&player);
    flip_pose_tick(&player, FLY_PERIOD);
    ram();
}

void player_draw(Entity* record, int screen_x, int screen_y) {
    if (record->state == STATE_WRECK) {
        const float t = static_cast<float>(record->frame) / static_cast<float>(WRECK_PERIOD);
        draw_model(screen_x, screen_y, CRAFT_VERTICES, CRAFT_EDGES, CRAFT_K2, CRAFT_K3, CRAFT_E2, t);
        return;
    }
    const float t = static_cast<float>(record->frame) / static_cast<float>(FLY_PERIOD);
    if (record->state == 0) {
        draw_model(screen_x, screen_y, CRAFT_VERTICES, CRAFT_EDGES, CRAFT_K1, CRAFT_K2, CRAFT_E1, t);
    } else {
        draw_model(screen_x, screen_y, CRAFT_VERTICES, CRAFT_EDGES, CRAFT_K2, CRAFT_K1, CRAFT_E2, t);
    }
}
