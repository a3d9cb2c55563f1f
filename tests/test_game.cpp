// The game's own rules: the world fill of a new game, the order of a logic step, the end phase, games in a row.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/game.h"
#include "core/main_loop.h"
#include "core/readouts.h"
#include "data/songs.h"
#include "gfx/game_screen.h"
#include "gfx/instruments.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "screens/pages.h"
#include "world/bomb.h"
#include "world/mother_ship.h"
#include "world/player.h"
#include "world/spatial_grid.h"

namespace {

// What the world fill should have put into one slot, recomputed from the generator.
struct SlotExpectation {
    int kind;
    float vx;
    float y;
};

// Replays the rand calls of a new game after srand(seed): the 100 stars around (px, py), then per slot the
// roll, the spawner's facing and a glider's height. Returns the expected population.
int replay_new_game(unsigned seed, float px, float py, std::vector<float>* sx, std::vector<float>* sy,
                    std::vector<SlotExpectation>* slots) {
    std::srand(seed);
    for (int i = 0; i < STAR_COUNT; i++) {
        sx->push_back(static_cast<float>((std::rand() & 2047) - 1024) + px);
        sy->push_back(static_cast<float>((std::rand() & 511) - 256) + py);
    }
    int sum = 0;
    for (int x = 0; x <= 65472; x += 64) {
        int r = (std::rand() >> 8) & 15;
        SlotExpectation s{KIND_HUMAN, 0.0f, 0.0f};
        if (r == 1) {
            s.kind = (x >= 21845 && x <= 43690) ? KIND_FIR_TREE : KIND_TREE;
        } else if (r == 2) {
            s.kind = KIND_GLIDER;
        } else if (r == 3) {
            s.kind = KIND_BUILDING;
            sum += 99;
        } else {
            sum += 1;
        }
        s.vx = (std::rand() & 256) ? 1.0f : -1.0f;
        if (r == 2) s.y = static_cast<float>((std::rand() & 511) + 300);
        slots->push_back(s);
    }
    return sum;
}

// Kind updates that note the population they saw, standing in for the ground kinds.
std::vector<int> seen_population;
std::vector<int> seen_index;
void note_update(int index) {
    seen_population.push_back(population);
    seen_index.push_back(index);
}

// Leaves the rest of the program as a test found it: sound, kind updates, tables.
struct GameFixture : ::testing::Test {
    int saved_sound_on = 0;
    KindUpdate saved_kind_update[KIND_COUNT] = {};

    void SetUp() override {
        headless_reset();
        saved_sound_on = sound_on;
        sound_on = 0;
        for (int k = 0; k < KIND_COUNT; k++) saved_kind_update[k] = kind_update[k];
        seen_population.clear();
        seen_index.clear();
    }
    void TearDown() override {
        for (int k = 0; k < KIND_COUNT; k++) kind_update[k] = saved_kind_update[k];
        sound_on = saved_sound_on;
        grid_clear();
        ground_pool_count = 0;
        active_count = 0;
        bomb_count = 0;
        headless_reset();
    }
    // An awake ground object with a box given by hand.
    static Entity* awake(int kind, float x, float left, float right, float top) {
        Entity* e = ground_pool_take();
        ground_pool_count += 1;
        e->kind = kind;
        e->x = x;
        e->box_left = left;
        e->box_right = right;
        e->box_top = top;
        e->box_bottom = 0.0f;
        active_list[active_count++] = e;
        return e;
    }
    // A play field without a world: the craft parked high at x, the ship and pad at their places.
    static void bare_field(float x, float y) {
        grid_clear();
        ground_pool_count = 0;
        active_count = 0;
        bomb_count = 0;
        end_timer = 0;
        energy = 1000;
        readouts_init();
        mother_ship_spawn();
        mother_ship.x = 1000.0f;
        mother_ship.y = 10000.0f;
        recharge_pad_spawn();
        recharge_pad.x = 1000.0f;
        recharge_pad.y = 9000.0f;
        player_spawn();
        player.x = x;
        player.y = y;
    }
};

TEST_F(GameFixture, NewGameFillsTheWorldInItsRandomOrderAndResetsTheGame) {
    // Leftovers of an earlier game, all of which a new game must replace.
    player.x = 5000.0f;
    player.y = 7000.0f;
    player.strength = -40;
    energy = 3;
    end_timer = 250;
    bomb_count = 5;
    active_count = 9;
    ground_pool_count = 4000;
    for (int k = 0; k < GRID_COLUMNS; k++) grid_count[k] = 60;
    sky_colour = {1, 2, 3};
    high_altitude_count = 77;
    descend_prompt_timer = 55;
    population_readout[0].state = 7;
    credits_scroll = 42;
    camera_lead = {3.0f, -2.0f};
    logic_clock = 1234;
    sound_on = 1;

    // A seed whose world has trees in the four slots around both edges of the fir forest (x 21824, 21888,
    // 43648 and 43712), so that the forest's bounds are put to the test.
    const unsigned seed = 49399;
    std::srand(seed);
    new_game();

    std::vector<float> sx, sy;
    std::vector<SlotExpectation> slots;
    const int sum = replay_new_game(seed, 5000.0f, 7000.0f, &sx, &sy, &slots);

    // The stars lie around where the craft was before it was placed.
    for (int i = 0; i < STAR_COUNT; i++) {
        EXPECT_EQ(star_x[i], sx[i]) << "star " << i;
        EXPECT_EQ(star_y[i], sy[i]) << "star " << i;
    }
    // One object per 64-unit slot, in slot order, each filed asleep in its column.
    ASSERT_EQ(ground_pool_count, 1024);
    int firs = 0, trees = 0, gliders = 0, buildings = 0;
    for (int k = 0; k < 1024; k++) {
        const Entity& e = ground_pool[k];
        const float x = static_cast<float>(64 * k);
        EXPECT_EQ(e.kind, slots[k].kind) << "slot " << k;
        EXPECT_EQ(e.x, x) << "slot " << k;
        EXPECT_EQ(e.y, slots[k].y) << "slot " << k;
        EXPECT_EQ(e.vx, slots[k].vx) << "slot " << k;
        EXPECT_EQ(e.hit, 0) << "slot " << k;
        if (e.kind == KIND_FIR_TREE) {
            firs++;
            EXPECT_TRUE(x >= 21845 && x <= 43690) << "a fir tree outside the middle third at " << x;
        }
        if (e.kind == KIND_TREE) {
            trees++;
            EXPECT_TRUE(x < 21845 || x > 43690) << "a broad-leaved tree inside the middle third at " << x;
        }
        if (e.kind == KIND_GLIDER) {
            gliders++;
            EXPECT_TRUE(e.y >= 300 && e.y <= 811) << "a glider at height " << e.y;
        }
        if (e.kind == KIND_BUILDING) buildings++;
    }
    const int edges[4][2] = {{341, KIND_TREE}, {342, KIND_FIR_TREE}, {682, KIND_FIR_TREE}, {683, KIND_TREE}};
    for (const auto& e : edges) EXPECT_EQ(ground_pool[e[0]].kind, e[1]) << "slot " << e[0];
    EXPECT_GT(firs, 0);
    EXPECT_GT(trees, 0);
    EXPECT_GT(gliders, 0);
    EXPECT_GT(buildings, 0);
    for (int c = 0; c < GRID_COLUMNS; c++) {
        ASSERT_EQ(grid_count[c], 16) << "column " << c;
        for (int j = 0; j < 16; j++) EXPECT_EQ(grid_slot[c][j], &ground_pool[16 * c + j]);
    }
    EXPECT_EQ(population, sum);
    EXPECT_EQ(active_count, 0);
    EXPECT_EQ(bomb_count, 0);

    // Counters of a game.
    EXPECT_EQ(energy, 1000);
    EXPECT_EQ(end_timer, 0);
    EXPECT_EQ(high_altitude_count, 0);
    EXPECT_EQ(descend_prompt_timer, 0);
    EXPECT_EQ(sky_colour.red, 53);
    EXPECT_EQ(sky_colour.green, 53);
    EXPECT_EQ(sky_colour.blue, 63);
    for (const Entity& d : population_readout) EXPECT_EQ(d.state, 0);
    EXPECT_EQ(population_readout[0].kind, 1000);
    EXPECT_EQ(energy_readout[3].kind, 1);

    // The singletons at their places, the craft whole again.
    EXPECT_EQ(player.x, 1000.0f);
    EXPECT_EQ(player.y, 9250.0f);
    EXPECT_EQ(player.strength, 1000);
    EXPECT_EQ(player.draw, player_draw);
    EXPECT_EQ(mother_ship.x, 1000.0f);
    EXPECT_EQ(mother_ship.y, 10000.0f);
    EXPECT_EQ(recharge_pad.x, 1000.0f);
    EXPECT_EQ(recharge_pad.y, 9000.0f);

    // Left alone: the clock, the credits scroll and the camera lead; the game song starts over, looping.
    EXPECT_EQ(logic_clock, 1234);
    EXPECT_EQ(credits_scroll, 42);
    EXPECT_EQ(camera_lead.x, 3.0f);
    EXPECT_EQ(camera_lead.y, -2.0f);
    int songs = 0;
    for (int i = 0; i < headless_sound_event_count(); i++) {
        const SoundEvent* ev = headless_sound_event(i);
        if (ev->type != SOUND_SONG_PLAY) continue;
        songs++;
        EXPECT_EQ(ev->song, &game_song);
        EXPECT_EQ(ev->loop, 1);
    }
    EXPECT_EQ(songs, 1);
}

TEST_F(GameFixture, DigitsAimAtTheCountsAfterTheCraftAndBeforeTheBombs) {
    for (int k = 0; k < KIND_COUNT; k++) kind_update[k] = note_update;
    // The craft just above the ground, sinking into a hard landing, dropping a bomb on the way;
    // a human far enough to the side that the craft's bomb misses it, with a bomb of its own about to strike.
    bare_field(30500.0f, 14.0f);
    player.vy = -3.0f;
    population = 1000;
    energy = 1000;
    Entity* human = awake(KIND_HUMAN, 28500.0f, -4.0f, 20.0f, 40.0f);
    Entity* b = bomb_spawn();
    b->x = human->x;
    b->y = 5.0f;
    headless_hold_key(SCANCODE_RCONTROL, 1);

    game_tick();

    // The craft's update spent a bomb's energy and hurt the shield; the bomb then took the human.
    EXPECT_EQ(energy, 998);
    EXPECT_LT(player.strength, 1000);
    EXPECT_EQ(human->hit, 1);
    EXPECT_EQ(population, 999);
    EXPECT_EQ(shield, 100);  // from the strength the step began with
    // The digits started rolling towards 1000 people, 998 energy and 100 shield.
    EXPECT_EQ(population_readout[0].frame, 1);
    EXPECT_EQ(population_readout[3].frame, 0);
    EXPECT_EQ(energy_readout[0].frame, 0);
    EXPECT_EQ(energy_readout[3].frame, 1);
    EXPECT_EQ(shield_readout[0].frame, 1);
    EXPECT_EQ(shield_readout[1].frame, 0);
    // The ground objects came last, after the strike.
    ASSERT_EQ(seen_population.size(), 1u);
    EXPECT_EQ(seen_population[0], 999);
}

TEST_F(GameFixture, EveryAwakeObjectIsUpdatedByItsKindAndUnknownKindsAreSkipped) {
    for (int k = 0; k < KIND_COUNT; k++) kind_update[k] = note_update;
    bare_field(30500.0f, 5000.0f);
    population = 10;
    awake(KIND_BUILDING, 100.0f, 0, 1, 1);
    awake(7, 200.0f, 0, 1, 1);
    awake(-1, 250.0f, 0, 1, 1);
    awake(KIND_FIR_TREE, 300.0f, 0, 1, 1);
    game_tick();
    EXPECT_EQ(seen_index, (std::vector<int>{0, 3}));
}

TEST_F(GameFixture, StarMovesAroundTheCraftEachStepInItsRandomOrder) {
    for (int k = 0; k < KIND_COUNT; k++) kind_update[k] = nullptr;
    bare_field(20000.0f, 6000.0f);
    population = 10;
    for (int i = 0; i < STAR_COUNT; i++) star_x[i] = star_y[i] = -1.0f;
    const unsigned seed = 99;
    std::srand(seed);
    game_tick();
    std::srand(seed);
    const int i = std::rand() % 100;
    const float x = static_cast<float>((std::rand() & 2047) - 1024) + 20000.0f;
    const float y = static_cast<float>((std::rand() & 511) - 256) + 6000.0f;
    EXPECT_EQ(star_x[i], x);
    EXPECT_EQ(star_y[i], y);
    int moved = 0;
    for (int k = 0; k < STAR_COUNT; k++) moved += star_x[k] != -1.0f;
    EXPECT_EQ(moved, 1);
}

TEST_F(GameFixture, ShieldIsTheStrengthTruncatedTowardZero) {
    for (int k = 0; k < KIND_COUNT; k++) kind_update[k] = nullptr;
    const int cases[][2] = {{1000, 100}, {999, 99}, {9, 0}, {0, 0}, {-15, -1}, {-150, -15}};
    for (const auto& c : cases) {
        bare_field(20000.0f, 6000.0f);
        population = 10;
        player.strength = c[0];
        game_tick();
        EXPECT_EQ(shield, c[1]) << "strength " << c[0];
    }
}

TEST_F(GameFixture, BuildingStruckBelowAHundredEndsTheGameAtTheNextStep) {
    for (int k = 0; k < KIND_COUNT; k++) kind_update[k] = note_update;
    bare_field(30500.0f, 5000.0f);
    population = 50;
    credits_scroll = 77;
    Entity* building = awake(KIND_BUILDING, 10000.0f, -70.0f, 160.0f, 400.0f);
    Entity* b = bomb_spawn();
    b->x = building->x;
    b->y = 100.0f;
    b->vy = -3.0f;
    Entity* falling = bomb_spawn();  // a second bomb, still high, which must stop in the air
    falling->x = 40000.0f;
    falling->y = 600.0f;
    falling->vy = -3.0f;

    game_tick();
    // The step of the strike runs to its end: the ground objects are still updated, the game is not over yet.
    EXPECT_EQ(population, -50);
    EXPECT_EQ(end_timer, 0);
    EXPECT_EQ(seen_population.size(), 1u);

    // From here on only the end phase counts: nothing moves, no random number is drawn.
    const Entity craft = player;
    const Entity bomb = bomb_table[1];
    const int bombs = bomb_count;
    const int energy_left = energy;
    const Entity digit = population_readout[3];
    float stars[STAR_COUNT];
    for (int i = 0; i < STAR_COUNT; i++) stars[i] = star_x[i];
    headless_hold_key(SCANCODE_RCONTROL, 1);
    headless_hold_key(SCANCODE_UP, 1);
    std::srand(5);
    const int first_rand = std::rand();
    std::srand(5);

    game_tick();
    EXPECT_EQ(end_timer, 1);
    EXPECT_EQ(credits_scroll, 0);
    EXPECT_EQ(std::rand(), first_rand);
    EXPECT_EQ(seen_population.size(), 1u);
    EXPECT_EQ(player.x, craft.x);
    EXPECT_EQ(player.y, craft.y);
    EXPECT_EQ(player.vy, craft.vy);
    EXPECT_EQ(energy, energy_left);
    EXPECT_EQ(bomb_count, bombs);
    EXPECT_EQ(bomb_table[1].y, bomb.y);
    EXPECT_EQ(population_readout[3].frame, digit.frame);
    EXPECT_EQ(population_readout[3].state, digit.state);
    for (int i = 0; i < STAR_COUNT; i++) EXPECT_EQ(star_x[i], stars[i]);

    // The texts until 299, the credits from 300 with their scroll starting one step later.
    const int cases[][2] = {{299, 0}, {300, 0}, {301, 1}, {400, 100}};
    for (const auto& c : cases) {
        while (end_timer < c[0]) game_tick();
        EXPECT_EQ(end_timer, c[0]);
        EXPECT_EQ(credits_scroll, c[1]) << "end_timer " << c[0];
    }
    EXPECT_EQ(population, -50);
}

TEST_F(GameFixture, ASecondGameIsAFreshWorldWithStarsAroundWhereTheCraftWasLeft) {
    for (int k = 0; k < KIND_COUNT; k++) kind_update[k] = nullptr;
    player.x = 0.0f;
    player.y = 0.0f;
    std::srand(7);
    new_game();
    std::vector<int> first_kinds;
    for (int k = 0; k < ground_pool_count; k++) first_kinds.push_back(ground_pool[k].kind);
    for (int s = 0; s < 30; s++) game_tick();
    // The craft flies off; the player leaves the game for the title and starts another without a new seed.
    player.x = 20000.0f;
    player.y = 4000.0f;
    new_game();

    std::vector<int> second_kinds;
    int sum = 0;
    for (int k = 0; k < ground_pool_count; k++) {
        second_kinds.push_back(ground_pool[k].kind);
        sum += ground_pool[k].kind == KIND_BUILDING ? 99 : ground_pool[k].kind == KIND_HUMAN ? 1 : 0;
    }
    ASSERT_EQ(second_kinds.size(), 1024u);
    EXPECT_NE(second_kinds, first_kinds);
    EXPECT_EQ(population, sum);
    for (int i = 0; i < STAR_COUNT; i++) {
        EXPECT_TRUE(star_x[i] >= 20000.0f - 1024 && star_x[i] <= 20000.0f + 1023) << star_x[i];
        EXPECT_TRUE(star_y[i] >= 4000.0f - 256 && star_y[i] <= 4000.0f + 255) << star_y[i];
    }
    // In play the stars move in one per step around the craft at its new start.
    for (int s = 0; s < 400; s++) game_tick();
    int near_start = 0;
    for (int i = 0; i < STAR_COUNT; i++) {
        if (star_x[i] >= player.x - 1024 && star_x[i] <= player.x + 1023 && star_y[i] >= player.y - 300 &&
            star_y[i] <= player.y + 300)
            near_start++;
    }
    EXPECT_GT(near_start, 90);
}

}  // namespace
