// The game itself: a new game, the logic step of play, the world's update order and the end phase.
#include "core/game.h"

#include <cstdlib>

#include "audio/music.h"
#include "core/readouts.h"
#include "gfx/game_screen.h"
#include "gfx/instruments.h"
#include "screens/pages.h"
#include "world/bomb.h"
#include "world/glider.h"
#include "world/human.h"
#include "world/mother_ship.h"
#include "world/player.h"
#include "world/spatial_grid.h"
#include "world/stationary.h"

int population = 0;
int energy = 0;
int shield = 0;
int end_timer = 0;
float star_x[STAR_COUNT];
float star_y[STAR_COUNT];

namespace {

constexpr int WORLD_SLOT = 64;               // one ground object is rolled per slot of this width
constexpr int FIR_FOREST_START = 21845;      // fir trees grow only in the middle third of the world
constexpr int FIR_FOREST_END = 43690;

// Moves star i to a random place around the craft: x first, then y.
void place_star(int i) {
    star_x[i] = static_cast<float>((std::rand() & 2047) - 1024) + player.x;
    star_y[i] = static_cast<float>((std::rand() & 511) - 256) + player.y;
}

// Rolls and files the ground object of one slot of the world.
void fill_slot(int x) {
    int r = (std::rand() >> 8) & 15;
    Entity* e;
    if (r == 1) {
        e = (x >= FIR_FOREST_START && x <= FIR_FOREST_END) ? fir_tree_spawn() : tree_spawn();
    } else if (r == 2) {
        e = glider_spawn();
        if (e) e->y = static_cast<float>((std::rand() & 511) + 300);
    } else if (r == 3) {
        e = building_spawn();
        population += 99;
    } else {
        e = human_spawn();
        population += 1;
    }
    if (e) {
        e->x = static_cast<float>(x);
        grid_insert(e);
    }
}

}  // namespace

void new_game() {
    music_start_game();
    high_altitude_count = 0;
    descend_prompt_timer = 0;
    end_timer = 0;
    for (int i = 0; i < STAR_COUNT; i++) place_star(i);
    grid_clear();
    ground_pool_count = 0;
    active_count = 0;
    bomb_count = 0;
    population = 0;
    energy = 1000;
    for (int x = 0; x <= 65472; x += WORLD_SLOT) fill_slot(x);
    sky_colour.red = 53;
    sky_colour.green = 53;
    sky_colour.blue = 63;
    readouts_init();
    player_spawn();
    player.x = 1000.0f;
    player.y = 9250.0f;
    mother_ship_spawn();
    mother_ship.x = 1000.0f;
    mother_ship.y = 10000.0f;
    recharge_pad_spawn();
    recharge_pad.x = 1000.0f;
    recharge_pad.y = 9000.0f;
}

void game_tick() {
    if (population > 0) {
        place_star(std::rand() % STAR_COUNT);
        shield = player.strength / 10;
        world_update();
    } else {
        if (end_timer == 0) credits_scroll = 0;
        // The end phase counts on for as long as the player watches; the counts stop short of overflowing.
        if (end_timer < END_TIMER_LIMIT) end_timer += 1;
        if (end_timer > 300 && credits_scroll < END_TIMER_LIMIT) credits_scroll += 1;
    }
}

void world_update() {
    player_update();
    mother_ship_update();
    recharge_pad_update();
    for (Entity& digit : population_readout) readout_update(&digit, population);
    for (Entity& digit : shield_readout) readout_update(&digit, shield);
    for (Entity& digit : energy_readout) readout_update(&digit, energy);
    for (int i = 0; i < bomb_count; i++) bomb_update(i);
    for (int i = 0; i < active_count; i++) run_kind_update(i);
}
