// Long unattended runs: the whole game on the headless backend, played by a seeded random player, checked every step.
//
// build/soak --steps N --seed S runs the program as its main routine does (without its endless loop), one clock
// tick and one pass of the main loop per step. The player holds cursor keys and right Control, dives and bombs,
// rams, rests on the pad, climbs high and crashes, and starts, leaves and restarts games with Enter and Escape
// (never Escape on the title once the intro is over, which would end the program); M now and then. After every
// logic step the world's rules are checked, after every drawn frame its recorded primitives, and every heap
// allocation after start-up is counted. One line reports steps, games and faults; a fault makes the status 1.
// --stats adds a line of what the run went through; --catch-up lets several ticks pass now and then, so that the
// loop runs several logic steps before one frame.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "audio/music.h"
#include "audio/sound_effects.h"
#include "core/game.h"
#include "core/invariants.h"
#include "core/main_loop.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "screens/pages.h"
#include "screens/title.h"
#include "world/bomb.h"
#include "world/mother_ship.h"
#include "world/player.h"
#include "world/spatial_grid.h"
#include "command_line.h"

// ---- Counting heap allocations: malloc and its kin through the linker's --wrap, operator new through malloc ----

namespace {
volatile long allocations = 0;  // every allocation made through new or the wrapped malloc family
}

extern "C" {
void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* p, size_t size);
// Counts and forwards a malloc call made by the game or this tool.
void* __wrap_malloc(size_t size) {
    allocations = allocations + 1;
    return __real_malloc(size);
}
// Counts and forwards a calloc call.
void* __wrap_calloc(size_t count, size_t size) {
    allocations = allocations + 1;
    return __real_calloc(count, size);
}
// Counts and forwards a realloc call.
void* __wrap_realloc(void* p, size_t size) {
    allocations = allocations + 1;
    return __real_realloc(p, size);
}
}

// operator new takes its memory through the wrapped malloc, which counts it.
void* operator new(size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
void* operator new[](size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

// ---- The player's own generator, so that the game's rand() sequence stays the game's ----

uint64_t bot_state = 1;

// Next 32 random bits of the player's generator (xorshift64*).
uint32_t bot_next() {
    bot_state ^= bot_state >> 12;
    bot_state ^= bot_state << 25;
    bot_state ^= bot_state >> 27;
    return static_cast<uint32_t>((bot_state * 2685821657736338717ULL) >> 32);
}

// A whole number from lo to hi inclusive.
int bot_range(int lo, int hi) { return lo + static_cast<int>(bot_next() % static_cast<uint32_t>(hi - lo + 1)); }

// 1 with a chance of one in n.
int bot_chance(int n) { return bot_next() % static_cast<uint32_t>(n) == 0; }

// ---- The random player ----

// What the player is doing with the craft.
enum Plan { PLAN_RANDOM, PLAN_DIVE_BOMB, PLAN_RAM, PLAN_PAD, PLAN_HIGH, PLAN_CRASH, PLAN_SWEEP, PLAN_ALL_KEYS };

struct Bot {
    int plan;
    int plan_left;       // steps until the next plan is chosen
    int rest_left;       // steps still to rest once on the pad
    float target_y;      // height the craft steers to
    float target_vx;     // horizontal speed it steers to
    int fire;            // 1 while right Control is held by the plan
    int hold[5];         // held keys of the random plan: right, left, up, down, right Control
    int hold_left;       // steps until the random plan changes its keys
    int game_steps;      // steps of the current game, or of the current stay on the title
    int game_length;     // steps after which the player leaves the game with Escape
    int title_length;    // steps after which the player starts a game with Enter
    int end_seen;        // 1 once this game's end phase has been seen
};

Bot bot;

const int DRIVEN_KEYS[5] = {SCANCODE_RIGHT, SCANCODE_LEFT, SCANCODE_UP, SCANCODE_DOWN, SCANCODE_RCONTROL};

// Holds or releases the five keys the craft reads.
void hold_keys(int right, int left, int up, int down, int fire) {
    const int held[5] = {right, left, up, down, fire};
    for (int k = 0; k < 5; k++) headless_hold_key(DRIVEN_KEYS[k], held[k]);
}

float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Steers the craft towards a height and a horizontal speed, with fire held or not.
void steer(float target_y, float target_vx, int fire) {
    const float want_vy = clamp((target_y - player.y) / 40.0f, -14.0f, 14.0f);
    hold_keys(player.vx < target_vx - 0.2f, player.vx > target_vx + 0.2f, player.vy < want_vy - 0.2f,
              player.vy > want_vy + 0.2f, fire);
}

// Steers to the pad and lets the craft settle on it.
void steer_to_pad(int fire) {
    float dx = recharge_pad.x - player.x;
    if (dx > 32768.0f) dx -= 65536.0f;
    if (dx < -32768.0f) dx += 65536.0f;
    const float target_vx = clamp(dx / 60.0f, -15.0f, 15.0f);
    // Come in from above the pad's top, then sink gently onto it.
    const float target_y = (dx > 40.0f || dx < -40.0f) ? 9350.0f : 9040.0f;
    steer(target_y, target_vx, fire);
}

// A horizontal speed of random size and direction.
float random_speed(int lo, int hi) { return static_cast<float>(bot_range(lo, hi) * (bot_chance(2) ? 1 : -1)); }

// Chooses the next plan and its length.
void choose_plan() {
    const int roll = bot_range(0, 99);
    bot.fire = 0;
    bot.plan_left = bot_range(300, 3000);
    if (roll < 18) {
        bot.plan = PLAN_RANDOM;
        bot.hold_left = 0;
    } else if (roll < 40) {
        bot.plan = PLAN_DIVE_BOMB;
        bot.target_y = static_cast<float>(bot_range(20, 700));
        bot.target_vx = random_speed(0, 15);
        bot.fire = 1;
    } else if (roll < 54) {
        bot.plan = PLAN_RAM;
        bot.target_y = static_cast<float>(bot_range(18, 36));
        bot.target_vx = random_speed(1, 9);
        bot.fire = bot_chance(3);
    } else if (roll < 68) {
        bot.plan = PLAN_PAD;
        bot.rest_left = bot_range(100, 1500);
        bot.plan_left = 6000;
    } else if (roll < 77) {
        bot.plan = PLAN_HIGH;
        bot.target_y = static_cast<float>(bot_range(2500, 30000));  // up to where 64 bombs fill the table
        bot.target_vx = random_speed(0, 20);
        bot.fire = bot_chance(2);
    } else if (roll < 81) {
        bot.plan = PLAN_CRASH;
        bot.target_vx = random_speed(0, 20);
        bot.plan_left = bot_range(100, 1200);
    } else if (roll < 97) {
        bot.plan = PLAN_SWEEP;
        bot.target_y = static_cast<float>(bot_range(100, 260));
        bot.target_vx = random_speed(8, 14);
        bot.plan_left = bot_range(2000, 12000);
        bot.fire = 1;
    } else {
        bot.plan = PLAN_ALL_KEYS;
        bot.plan_left = bot_range(20, 400);
    }
}

// Holds the keys of the current plan for one step of play.
void fly() {
    if (--bot.plan_left <= 0) choose_plan();
    switch (bot.plan) {
        case PLAN_RANDOM:
            if (--bot.hold_left <= 0) {
                for (int k = 0; k < 5; k++) bot.hold[k] = bot_range(0, 99) < 35;
                bot.hold_left = bot_range(1, 8);
            }
            hold_keys(bot.hold[0], bot.hold[1], bot.hold[2], bot.hold[3], bot.hold[4]);
            break;
        case PLAN_DIVE_BOMB:
        case PLAN_RAM:
        case PLAN_HIGH:
            steer(bot.target_y, bot.target_vx, bot.fire);
            break;
        case PLAN_PAD: {
            steer_to_pad(0);
            const float dx = recharge_pad.x - player.x;
            if (dx > -60.0f && dx < 60.0f && player.y > 9000.0f && player.y < 9120.0f && --bot.rest_left <= 0) {
                choose_plan();
            }
            break;
        }
        case PLAN_CRASH:
            hold_keys(bot.target_vx > 0, bot.target_vx < 0, 0, 1, bot_chance(3));
            break;
        case PLAN_SWEEP:
            // Carpet-bombs low around the ring, and goes back to the pad to recharge when the energy runs out.
            if (energy < 20) {
                bot.plan = PLAN_PAD;
                bot.rest_left = 1100;
                bot.plan_left = 8000;
                break;
            }
            steer(bot.target_y, bot.target_vx, 1);
            break;
        default:
            hold_keys(1, 1, 1, 1, 1);
            break;
    }
}

// Picks how long the next game lasts before the player leaves it.
int choose_game_length() {
    const int roll = bot_range(0, 99);
    if (roll < 30) return bot_range(300, 3000);
    if (roll < 75) return bot_range(3000, 30000);
    return bot_range(30000, 150000);
}

// Picks how long the player stays on the title before starting a game.
int choose_title_length() { return bot_chance(8) ? bot_range(10000, 20000) : bot_range(30, 3000); }

// A key that the main loop reads and drops: anything but Escape, Enter and M.
int harmless_key() {
    for (;;) {
        const int k = bot_range(0, SCANCODE_COUNT - 1);
        if (k != SCANCODE_ESC && k != SCANCODE_ENTER && k != SCANCODE_M) return k;
    }
}

// The player's input before one step: held keys, and at most one typed key.
void play_step() {
    bot.game_steps += 1;
    if (game_state == title) {
        // Held keys do nothing on the title; they are held anyway.
        if (bot_chance(20)) hold_keys(bot_chance(2), bot_chance(2), bot_chance(2), bot_chance(2), bot_chance(2));
        if (intro_countdown != 0) {
            if (bot_chance(300)) headless_type_key(bot_chance(2) ? SCANCODE_ESC : SCANCODE_ENTER);
        } else if (bot.game_steps >= bot.title_length) {
            headless_type_key(SCANCODE_ENTER);
        } else if (bot_chance(1500)) {
            headless_type_key(SCANCODE_M);
        } else if (bot_chance(700)) {
            headless_type_key(harmless_key());
        }
        return;
    }
    fly();
    if (!bot.end_seen && end_timer > 0) {
        // A won game: stay for the closing messages and some or all of the credits.
        bot.end_seen = 1;
        bot.game_length = bot.game_steps + bot_range(50, 8000);
    }
    if (player.strength < 0 && bot.game_length - bot.game_steps > 4000) {
        bot.game_length = bot.game_steps + bot_range(100, 4000);  // a wreck is left before long
    }
    if (bot.game_steps >= bot.game_length) {
        headless_type_key(SCANCODE_ESC);
    } else if (bot_chance(2000)) {
        headless_type_key(SCANCODE_M);
    } else if (bot_chance(3000)) {
        headless_type_key(SCANCODE_ENTER);  // does nothing while playing
    } else if (bot_chance(1000)) {
        headless_type_key(harmless_key());
    }
}

// ---- What the run went through, printed with --stats ----

struct Coverage {
    long steps_playing;    // logic steps of play
    long games_won;        // games whose end phase began
    long credits_shown;    // games that reached the credits page
    long wrecks;           // games in which the craft became a wreck
    long drops;            // bombs dropped
    long strikes;          // humans struck by bombs
    long crashes;          // hard landings and rammings
    long recharges;        // units recharged on the pad
    long discards_seen;    // steps in which a wreck left the world for good
    int most_awake;        // most ground objects awake at once
    int most_bombs;        // most bombs in flight at once
    long full_active;      // steps with 256 objects awake
};

Coverage coverage;
int wrecked_this_game = 0;
int won_this_game = 0;
int credits_this_game = 0;
int placed_before = 0;  // ground objects filed or awake after the previous step

// The number of ground objects that are filed or awake.
int objects_placed() {
    int n = active_count;
    for (int k = 0; k < GRID_COLUMNS; k++) n += grid_count[k];
    return n;
}

// Counts what one step went through.
void cover_step() {
    if (game_state == playing) coverage.steps_playing += 1;
    if (end_timer > 0 && !won_this_game) {
        won_this_game = 1;
        coverage.games_won += 1;
    }
    if (end_timer >= 300 && !credits_this_game) {
        credits_this_game = 1;
        coverage.credits_shown += 1;
    }
    if (player.state == 2 && !wrecked_this_game) {
        wrecked_this_game = 1;
        coverage.wrecks += 1;
    }
    for (int i = 0; i < headless_sound_event_count(); i++) {
        const SoundEvent* e = headless_sound_event(i);
        if (e->type != SOUND_SAMPLE) continue;
        coverage.drops += e->handle == sfx_drop;
        coverage.strikes += e->handle == sfx_strike;
        coverage.crashes += e->handle == sfx_crash;
        coverage.recharges += e->handle == sfx_recharge;
    }
    const int placed = objects_placed();
    if (placed < placed_before) coverage.discards_seen += 1;
    placed_before = placed;
    if (active_count > coverage.most_awake) coverage.most_awake = active_count;
    if (bomb_count > coverage.most_bombs) coverage.most_bombs = bomb_count;
    if (active_count == ACTIVE_MAX) coverage.full_active += 1;
}

// ---- The run ----

constexpr int FAULTS_SHOWN = 20;  // faults described on standard error; the rest are only counted

long faults = 0;

// Reports the broken rules of one check, with the step they were found at.
void report_faults(const InvariantReport* report, long step, const char* what) {
    if (report->faults == 0) return;
    if (faults < FAULTS_SHOWN) {
        std::fprintf(stderr, "soak: step %ld, %s: %s", step, what, report->first);
        if (report->faults > 1) std::fprintf(stderr, " (and %d more)", report->faults - 1);
        std::fputc('\n', stderr);
    }
    faults += report->faults;
}

// The start-up of the main routine that the headless backend supports, seeded with the given seed.
void start_up(unsigned seed) {
    std::srand(seed);
    headless_reset();
    platform_open_display();
    platform_install_input_and_timer(timer_tick, 60);
    platform_set_drawing_state();
    game_state = title;
    story_reset();
    build_sound_effects();
    sound_on = 1;
    platform_install_sound();
    music_start_title();
    main_loop_start();
}

}  // namespace

int main(int argc, char** argv) {
    long long steps = 1000000;
    unsigned seed = 1;
    int stats = 0;
    int catch_up = 0;
    const ToolOption options[] = {
        number_option("--steps", "N", &steps, 0, 1000000000000LL, "logic steps to run (default 1000000)"),
        number_option("--seed", "S", &seed, 0, 4294967295LL, "the seed of the world and of the player (default 1)"),
        flag_option("--stats", &stats, "adds a line of what the run went through"),
        flag_option("--catch-up", &catch_up, "lets several ticks pass now and then, so the loop catches up"),
    };
    const ToolCommandLine line = {"soak",
                                  "Runs the whole game headless, played by a seeded random player, and checks the\n"
                                  "world's rules after every logic step, every drawn frame, and that nothing is\n"
                                  "allocated after start-up. Prints one line; ends with status 1 on a fault.\n",
                                  options, sizeof options / sizeof options[0], "", 0};
    const int status = read_command_line(&line, argc, argv, nullptr);
    if (status >= 0) return status;

    // The counting must see this tool's own calls, or a game that allocates would go unnoticed.
    const long counted_before = allocations;
    void* probe = std::malloc(16);
    std::free(probe);
    if (allocations == counted_before) {
        std::fprintf(stderr, "soak: malloc is not counted (link with -Wl,--wrap=malloc)\n");
        return 2;
    }
    int* volatile probe_new = new int(1);
    delete probe_new;
    if (allocations != counted_before + 2) {
        std::fprintf(stderr, "soak: operator new is not counted\n");
        return 2;
    }

    start_up(static_cast<unsigned>(seed));
    bot_state = 0x9E3779B97F4A7C15ULL ^ (static_cast<uint64_t>(seed) * 0xBF58476D1CE4E5B9ULL);
    if (bot_state == 0) bot_state = 1;
    std::memset(&bot, 0, sizeof bot);
    bot.title_length = choose_title_length();
    choose_plan();

    const long allocations_at_start = allocations;
    long games = 0;
    long steps_run = 0;
    InvariantReport report;
    PopulationWatch watch = {0, 0};

    int ticks = 1;
    for (long step = 1; step <= steps; step += ticks) {
        play_step();
        // With --catch-up, now and then several ticks pass before the loop runs: it catches up with several
        // logic steps and then draws one frame. The checks then follow the last of those steps.
        ticks = catch_up && bot_chance(8) ? bot_range(2, 5) : 1;
        if (step + ticks - 1 > steps) ticks = static_cast<int>(steps - step + 1);
        steps_run = step + ticks - 1;
        const int state_before = game_state;
        const int flips_before = headless_flip_count();
        headless_advance_clock(ticks);
        if (!main_loop_pass()) {
            std::fprintf(stderr, "soak: step %ld, the program ended (state %d, intro %d)\n", step, state_before,
                         intro_countdown);
            faults += 1;
            break;
        }
        if (state_before == title && game_state == playing) {
            games += 1;
            bot.game_steps = 0;
            bot.end_seen = 0;
            bot.game_length = choose_game_length();
            // Some worlds start nearly empty, so that games are won and the end phase and credits are reached.
            if (bot_chance(4)) population = bot_range(1, 400);
            population_watch_start(&watch);
            wrecked_this_game = won_this_game = credits_this_game = 0;
            placed_before = objects_placed();
        } else if (state_before == playing && game_state == title) {
            bot.game_steps = 0;
            bot.title_length = choose_title_length();
            watch.in_game = 0;
        }

        invariant_report_clear(&report);
        check_world(&report);
        check_population(&watch, &report);
        report_faults(&report, step, "world");
        if (headless_flip_count() != flips_before) {
            invariant_report_clear(&report);
            check_frame(&report);
            report_faults(&report, step, "frame");
        }
        if (allocations != allocations_at_start) {
            if (faults < FAULTS_SHOWN) {
                std::fprintf(stderr, "soak: step %ld, the game allocated on the heap (%ld times)\n", step,
                             allocations - allocations_at_start);
            }
            faults += 1;
            break;
        }
        cover_step();
        // Keep the sound log from growing without end: only the counts matter here.
        headless_clear_sound_events();
    }

    if (stats) {
        std::printf("soak: playing %ld, won %ld, credits %ld, wrecks %ld, drops %ld, strikes %ld, crashes %ld, "
                    "recharges %ld, discards %ld, most awake %d, most bombs %d, steps with 256 awake %ld\n",
                    coverage.steps_playing, coverage.games_won, coverage.credits_shown, coverage.wrecks,
                    coverage.drops, coverage.strikes, coverage.crashes, coverage.recharges, coverage.discards_seen,
                    coverage.most_awake, coverage.most_bombs, coverage.full_active);
    }
    std::printf("soak: seed %u, steps %ld, games %ld, faults %ld\n", seed, steps_run, games, faults);
    return faults == 0 ? 0 : 1;
}
