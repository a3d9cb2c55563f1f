// What must always hold between logic steps and in every drawn frame: the world's tables, numbers and ranges.
#include "core/invariants.h"

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "core/game.h"
#include "core/readouts.h"
#include "gfx/game_screen.h"
#include "platform/headless/headless.h"
#include "screens/pages.h"
#include "world/bomb.h"
#include "world/collision.h"
#include "world/mother_ship.h"
#include "world/player.h"
#include "world/spatial_grid.h"

namespace {

// A panicking human takes this many unwrapped extra steps after its wrapped one, so it may stand this far
// beyond either end of the ring until its next walking step wraps it.
constexpr float PANIC_OVERRUN = 2.0f;
constexpr float GLIDER_TOP = 811.0f;       // gliders are placed at 300..811 and only ever fall
constexpr int HUMAN_TURN = 1000;           // an intact human's timer stays below this
constexpr int GLIDER_TURN = 3000;          // an intact glider's timer stays below this
constexpr int ENERGY_MAX = 1000;
constexpr int STRENGTH_MAX = 1000;

// How often each record of the pool was found in the grid and the active list during one check.
unsigned char places[GROUND_POOL_SIZE];

// Adds one broken rule to the report; the first one's text is kept.
int fault(InvariantReport* report, const char* format, ...) {
    if (report->faults == 0) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(report->first, INVARIANT_TEXT_SIZE, format, args);
        va_end(args);
    }
    report->faults += 1;
    return 1;
}

// The pool index of a pointer, or -1 when it does not point at one of the records in use.
int pool_index(const Entity* e) {
    const uintptr_t p = reinterpret_cast<uintptr_t>(e);
    const uintptr_t first = reinterpret_cast<uintptr_t>(&ground_pool[0]);
    if (p < first) return -1;
    const uintptr_t offset = p - first;
    if (offset % sizeof(Entity) != 0) return -1;
    const uintptr_t index = offset / sizeof(Entity);
    if (index >= static_cast<uintptr_t>(ground_pool_count)) return -1;
    return static_cast<int>(index);
}

// 1 when every number of a record's position, speed and box is finite: a product with 0 is 0 for every finite
// number and not a number for an infinite one or one that is not a number (run every step, so kept cheap).
int record_finite(const Entity* e) {
    const float zero = e->x * 0.0f + e->y * 0.0f + e->vx * 0.0f + e->vy * 0.0f + e->box_left * 0.0f +
                       e->box_right * 0.0f + e->box_top * 0.0f + e->box_bottom * 0.0f;
    return zero == 0.0f;
}

// The grid column of a world x, as grid_column_of computes it, cheaply for the x values of the ring.
int column_of(float x) {
    if (x > -1.0f && x < 1048576.0f) return (static_cast<int>(x) >> 10) & (GRID_COLUMNS - 1);
    return grid_column_of(x);
}

// 1 when a record's box touches the craft's, measured across the seam of the ring.
int touches_craft(const Entity* e) {
    Entity near = *e;
    near.x = player.x + wrapped_distance(e->x, player.x);
    return box_overlap(&near, &player);
}

// Checks one record of the pool: kind, facing, height, x on the ring, state, frame and timer for its kind.
int check_ground_record(int i, InvariantReport* r) {
    const Entity* e = &ground_pool[i];
    int n = 0;
    if (!record_finite(e)) return fault(r, "ground object %d has a number that is not finite", i);
    if (e->kind < 0 || e->kind >= KIND_COUNT) return fault(r, "ground object %d has kind %d", i, e->kind);
    if (e->vx != 1.0f && e->vx != -1.0f) n += fault(r, "ground object %d walks by %g, not by one", i, e->vx);
    if (e->hit != 0 && e->hit != 1) n += fault(r, "ground object %d has hit %d", i, e->hit);
    const float slack = e->kind == KIND_HUMAN ? PANIC_OVERRUN : 0.0f;
    if (e->x < -slack || e->x > WORLD_WIDTH + slack) {
        n += fault(r, "ground object %d (kind %d) stands at x %.9g, off the ring", i, e->kind, e->x);
    }
    if (e->kind == KIND_GLIDER ? (e->y < 0.0f || e->y > GLIDER_TOP) : e->y != 0.0f) {
        n += fault(r, "ground object %d (kind %d) is at height %.9g", i, e->kind, e->y);
    }
    if (e->frame < 0 || e->frame > 15) n += fault(r, "ground object %d has frame %d", i, e->frame);
    int state_ok = 0;
    switch (e->kind) {
        case KIND_HUMAN:
            state_ok = e->hit ? (e->state == 5 || e->state == 6) : (e->state >= 0 && e->state <= 3);
            if (!e->hit && (e->timer < 0 || e->timer >= HUMAN_TURN)) {
                n += fault(r, "human %d has walked %d steps without turning", i, e->timer);
            }
            break;
        case KIND_GLIDER:
            // A glider that flies into the craft strikes itself within its own update; its fall begins with
            // its next one. Until then it still touches the craft.
            state_ok = e->hit ? (e->state == 2 || e->state == 3 || ((e->state == 0 || e->state == 1) &&
                                                                      touches_craft(e)))
                              : (e->state == 0 || e->state == 1);
            if (!e->hit && (e->timer < 0 || e->timer >= GLIDER_TURN)) {
                n += fault(r, "glider %d has flown %d steps without turning", i, e->timer);
            }
            break;
        case KIND_BUILDING:
            state_ok = e->hit ? (e->state >= 0 && e->state <= 4) : (e->state == 0 && e->frame == 0);
            break;
        default:
            state_ok = e->hit ? (e->state >= 0 && e->state <= 3) : (e->state == 0 && e->frame == 0);
            break;
    }
    if (!state_ok) n += fault(r, "ground object %d (kind %d, hit %d) is in state %d", i, e->kind, e->hit, e->state);
    if (e->hit && e->timer < 0) n += fault(r, "ground object %d counts %d periods as a wreck", i, e->timer);
    return n;
}

// Checks the tables of the ground objects and that each object is in one place at most.
int check_ground(InvariantReport* r) {
    int n = 0;
    if (ground_pool_count < 0 || ground_pool_count > GROUND_POOL_SIZE) {
        return fault(r, "ground_pool_count is %d", ground_pool_count);
    }
    if (active_count < 0 || active_count > ACTIVE_MAX) return fault(r, "active_count is %d", active_count);
    for (int i = 0; i < ground_pool_count; i++) places[i] = 0;
    for (int k = 0; k < GRID_COLUMNS; k++) {
        if (grid_count[k] < 0 || grid_count[k] > GRID_COLUMN_SIZE) {
            n += fault(r, "grid column %d counts %d", k, grid_count[k]);
            continue;
        }
        for (int j = 0; j < grid_count[k]; j++) {
            const Entity* e = grid_slot[k][j];
            const int i = pool_index(e);
            if (i < 0) {
                n += fault(r, "grid column %d slot %d points outside the pool's records in use", k, j);
                continue;
            }
            if (places[i] < 255) places[i] += 1;
            // A sleeping object stays in the column of its x; a human filed while panicking took its two
            // extra steps after it was filed.
            if (column_of(e->x) != k && !(e->kind == KIND_HUMAN && column_of(e->x - PANIC_OVERRUN * e->vx) == k)) {
                n += fault(r, "ground object %d at x %.9g sleeps in column %d", i, e->x, k);
            }
        }
    }
    for (int j = 0; j < active_count; j++) {
        const int i = pool_index(active_list[j]);
        if (i < 0) {
            n += fault(r, "active_list entry %d points outside the pool's records in use", j);
            continue;
        }
        if (places[i] < 255) places[i] += 1;
    }
    for (int i = 0; i < ground_pool_count; i++) {
        if (places[i] > 1) n += fault(r, "ground object %d is in %d places", i, places[i]);
        n += check_ground_record(i, r);
    }
    return n;
}

// Checks the craft, its energy and shield, the ship and the pad.
int check_craft(InvariantReport* r) {
    int n = 0;
    if (!record_finite(&player)) return fault(r, "the craft has a number that is not finite");
    if (player.x < 0.0f || player.x > WORLD_WIDTH) n += fault(r, "the craft is at x %.9g, off the ring", player.x);
    if (player.strength > STRENGTH_MAX) n += fault(r, "the craft's strength is %d", player.strength);
    if (energy < 0 || energy > ENERGY_MAX) n += fault(r, "energy is %d", energy);
    if (player.state == 2) {
        if (player.frame < 0 || player.frame > 64) n += fault(r, "the wreck's frame is %d", player.frame);
        if (player.y <= -1.0f) n += fault(r, "the wreck has sunk to %.9g", player.y);
    } else {
        if (player.state != 0 && player.state != 1) n += fault(r, "the craft is in state %d", player.state);
        if (player.frame < 0 || player.frame > 7) n += fault(r, "the craft's frame is %d", player.frame);
        if (player.y + player.box_bottom < 0.0f) n += fault(r, "the craft is below the ground at %.9g", player.y);
    }
    if (!record_finite(&mother_ship) || !record_finite(&recharge_pad)) {
        n += fault(r, "the ship or the pad has a number that is not finite");
    }
    if (mother_ship.state < 0 || mother_ship.state > 1 || mother_ship.frame < 0 || mother_ship.frame > 63) {
        n += fault(r, "the ship is in state %d frame %d", mother_ship.state, mother_ship.frame);
    }
    return n;
}

// Checks the bombs in flight.
int check_bombs(InvariantReport* r) {
    if (bomb_count < 0 || bomb_count > BOMB_MAX) return fault(r, "bomb_count is %d", bomb_count);
    int n = 0;
    for (int i = 0; i < bomb_count; i++) {
        const Entity* b = &bomb_table[i];
        if (!record_finite(b)) {
            n += fault(r, "bomb %d has a number that is not finite", i);
            continue;
        }
        if (b->x < 0.0f || b->x > WORLD_WIDTH) n += fault(r, "bomb %d is at x %.9g, off the ring", i, b->x);
        if (b->y <= 0.0f) n += fault(r, "bomb %d is still in the table at height %.9g", i, b->y);
        if (b->state < 0 || b->state > 1 || b->frame < 0 || b->frame > 7) {
            n += fault(r, "bomb %d is in state %d frame %d", i, b->state, b->frame);
        }
        if (b->strength != 0 && b->strength != 1000) n += fault(r, "bomb %d has strength %d", i, b->strength);
    }
    return n;
}

// Checks the read-out digits, the star field, the camera and the end phase's counts.
int check_counters(InvariantReport* r) {
    int n = 0;
    const Entity* const readouts[] = {population_readout, shield_readout, energy_readout};
    const int sizes[] = {POPULATION_DIGITS, SHIELD_DIGITS, ENERGY_DIGITS};
    for (int k = 0; k < 3; k++) {
        for (int i = 0; i < sizes[k]; i++) {
            const Entity* d = &readouts[k][i];
            if (d->state < 0 || d->state > 9 || d->frame < 0 || d->frame > 15) {
                n += fault(r, "read-out %d digit %d shows %d at frame %d", k, i, d->state, d->frame);
            }
        }
    }
    for (int i = 0; i < STAR_COUNT; i++) {
        if (!std::isfinite(star_x[i]) || !std::isfinite(star_y[i])) n += fault(r, "star %d is not finite", i);
    }
    if (!std::isfinite(camera_lead.x) || !std::isfinite(camera_lead.y)) n += fault(r, "the camera lead is not finite");
    if (end_timer < 0) n += fault(r, "end_timer is %d", end_timer);
    if (population > 0 && end_timer != 0) n += fault(r, "the end phase runs with population %d", population);
    if (end_timer > 0) {
        const int expected = end_timer > 300 ? end_timer - 300 : 0;
        if (credits_scroll != expected && end_timer < END_TIMER_LIMIT) {
            n += fault(r, "credits_scroll is %d at end_timer %d", credits_scroll, end_timer);
        }
    }
    return n;
}

}  // namespace

void invariant_report_clear(InvariantReport* report) {
    report->faults = 0;
    report->first[0] = '\0';
}

int check_world(InvariantReport* report) {
    const int before = report->faults;
    check_ground(report);
    check_craft(report);
    check_bombs(report);
    check_counters(report);
    return report->faults - before;
}

void population_watch_start(PopulationWatch* watch) {
    watch->in_game = 1;
    watch->last_population = population;
}

int check_population(PopulationWatch* watch, InvariantReport* report) {
    if (!watch->in_game) return 0;
    int n = 0;
    if (population > watch->last_population) {
        n = fault(report, "population rose from %d to %d during a game", watch->last_population, population);
    }
    watch->last_population = population;
    return n;
}

int check_frame(InvariantReport* report) {
    int n = 0;
    const float* coords = headless_coords();
    if (headless_records_dropped() != 0) {
        n += fault(report, "the frame lost %d primitives", headless_records_dropped());
    }
    for (int i = 0; i < headless_record_count(); i++) {
        const DrawRecord* rec = headless_record(i);
        if (rec->red < 0 || rec->red > 255 || rec->green < 0 || rec->green > 255 || rec->blue < 0 ||
            rec->blue > 255) {
            n += fault(report, "primitive %d has colour %d %d %d", i, rec->red, rec->green, rec->blue);
        }
        if (rec->count < 0 || rec->first < 0 || rec->first + 2 * rec->count > HEADLESS_MAX_COORDS) {
            n += fault(report, "primitive %d has %d points from %d", i, rec->count, rec->first);
            continue;
        }
        float zero = 0.0f;  // stays 0 while every coordinate is finite
        for (int c = rec->first; c < rec->first + 2 * rec->count; c++) zero += coords[c] * 0.0f;
        if (zero != 0.0f) n += fault(report, "primitive %d (type %d) has a coordinate that is not finite", i, rec->type);
        if (rec->type == PRIM_DISK && (!std::isfinite(rec->inner) || !std::isfinite(rec->outer))) {
            n += fault(report, "the disk has a radius that is not finite");
        }
        if (rec->type == PRIM_POINTS && !std::isfinite(rec->size)) n += fault(report, "a point size is not finite");
    }
    return n;
}
