// Bombs: falling, arming below 750, striking every awake object they touch, vanishing, the table and the box.
#include <gtest/gtest.h>

#include <vector>

#include "audio/sound_effects.h"
#include "core/game.h"
#include "core/main_loop.h"
#include "data/craft_models.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "world/bomb.h"
#include "world/spatial_grid.h"

namespace {

// The sample calls recorded since the last clear.
std::vector<SoundEvent> samples_played() {
    std::vector<SoundEvent> out;
    for (int i = 0; i < headless_sound_event_count(); i++) {
        const SoundEvent* e = headless_sound_event(i);
        if (e->type == SOUND_SAMPLE) out.push_back(*e);
    }
    return out;
}

// No bombs, nothing awake, no kind updates, sound on with a playable strike sample.
struct BombFixture : ::testing::Test {
    int saved_sound_on = 0;
    int saved_strike = 0;
    KindUpdate saved_kind_update[KIND_COUNT] = {};

    // SetUp saves the globals it overwrites into the three fields above, and TearDown puts them
    // back. It also clears every kind_update slot and empties the pool, active list and bomb
    // table. Population starts at 10000, so each test reads the cost of its strikes as the drop
    // from that number.
    void SetUp() override {
        headless_reset();
        saved_sound_on = sound_on;
        sound_on = 1;
        build_sound_effects();
        saved_strike = sfx_strike;
        // Until the effects are synthesised, a stand-in sample gives the strike a playable handle.
        static int stand_in = -1;
        if (sfx_strike < 0) {
            // The static keeps one created sample for the whole run, so it is created at most once
            // however many tests run.
            if (stand_in < 0) stand_in = platform_create_sample(16, 44100);
            sfx_strike = stand_in;
        }
        for (int k = 0; k < KIND_COUNT; k++) {
            saved_kind_update[k] = kind_update[k];
            kind_update[k] = nullptr;
        }
        ground_pool_count = 0;
        active_count = 0;
        bomb_count = 0;
        population = 10000;
    }
    void TearDown() override {
        sfx_strike = saved_strike;
        for (int k = 0; k < KIND_COUNT; k++) kind_update[k] = saved_kind_update[k];
        sound_on = saved_sound_on;
        active_count = 0;
        bomb_count = 0;
        headless_reset();
    }
    // A bomb in flight, as the craft leaves it.
    static Entity* drop(float x, float y, float vx, float vy) {
        // bomb_spawn returns nullptr once the table is full, as the table test shows, so a caller
        // must keep fewer than BOMB_MAX bombs alive.
        Entity* b = bomb_spawn();
        b->x = x;
        b->y = y;
        b->vx = vx;
        b->vy = vy;
        return b;
    }
    // An awake ground object with a box 40 wide and 100 high around (x, y).
    static Entity* awake(int kind, float x, float y, int hit = 0) {
        // The box spans x-20 to x+20 and y to y+100. It is counted in ground_pool_count and listed
        // in active_list, so it counts as awake.
        Entity* e = ground_pool_take();
        ground_pool_count += 1;
        e->kind = kind;
        e->x = x;
        e->y = y;
        e->hit = hit;
        e->box_left = -20.0f;
        e->box_right = 20.0f;
        e->box_top = 100.0f;
        e->box_bottom = 0.0f;
        active_list[active_count++] = e;
        return e;
    }
    // One tick of every bomb, as the world runs them.
    static void tick() {
        // bomb_count is read again before each index, so removing a bomb mid-loop shortens the
        // run.
        for (int i = 0; i < bomb_count; i++) bomb_update(i);
    }
};

// x 65535 + 2 wraps to 1 on a 65536 ring. y moves by vy -3 to 497 before gravity makes vy -3.1, so
// the second tick gives 497 - 3.1 = 493.9. After eight ticks the spin is in state 1 with frame
// back at 0.
TEST_F(BombFixture, MovesFirstThenFallsWrapsAndSpins) {
    Entity* b = drop(65535.0f, 500.0f, 2.0f, -3.0f);
    tick();
    EXPECT_FLOAT_EQ(b->x, 1.0f);
    EXPECT_FLOAT_EQ(b->y, 497.0f) << "moved by its speed before gravity";
    EXPECT_FLOAT_EQ(b->vy, -3.1f);
    tick();
    EXPECT_FLOAT_EQ(b->y, 493.9f);
    for (int k = 0; k < 6; k++) tick();
    EXPECT_EQ(b->state, 1);
    EXPECT_EQ(b->frame, 0);
}

// The bomb starts 5 above y_after_move at vy -5, with the human 50 below, so it lies inside the
// human's box. Strength stays above 0 at 750 but not from 751 up. Yet the human is struck in every
// case.
TEST_F(BombFixture, ArmedUpTo750AndStrikesOnTheTickItIsDisarmed) {
    struct Case {
        float y_after_move;
        int armed;
    } cases[] = {{750.0f, 1}, {751.0f, 0}, {10000.0f, 0}};
    for (const Case& c : cases) {
        bomb_count = 0;
        active_count = 0;
        population = 10000;
        Entity* human = awake(KIND_HUMAN, 100.0f, c.y_after_move - 50.0f);
        Entity* b = drop(100.0f, c.y_after_move + 5.0f, 0.0f, -5.0f);
        tick();
        EXPECT_EQ(b->strength > 0, c.armed == 1) << c.y_after_move;
        EXPECT_EQ(human->hit, 1) << "the stroke pass still runs " << c.y_after_move;
        EXPECT_EQ(population, 9999);
    }
}

// The first move leaves the bomb at 800, which is above 750 but inside the human's box of 750 to
// 850, so it strikes there. It later passes the building without striking. The 200-tick cap ends
// the loop even if the bomb never lands.
TEST_F(BombFixture, DroppedAt800StrikesNothingAfterItsFirstTick) {
    Entity* first = awake(KIND_HUMAN, 100.0f, 750.0f);
    Entity* below = awake(KIND_BUILDING, 100.0f, 0.0f);
    drop(100.0f, 800.0f, 0.0f, 0.0f);
    for (int k = 0; k < 200 && bomb_count > 0; k++) tick();
    EXPECT_EQ(bomb_count, 0) << "it reached the ground";
    EXPECT_EQ(first->hit, 1);
    EXPECT_EQ(below->hit, 0);
    EXPECT_EQ(population, 9999);
}

// The bomb's box at 92 to 111 overlaps all five objects and misses the box at 180 to 220. One tick
// strikes all five for a cost of 102, with a single sample for the human.
TEST_F(BombFixture, OneBombStrikesEverythingItTouchesInOneTick) {
    Entity* touched[] = {awake(KIND_HUMAN, 100.0f, 0.0f), awake(KIND_GLIDER, 110.0f, 0.0f),
                         awake(KIND_BUILDING, 90.0f, 0.0f), awake(KIND_TREE, 100.0f, 0.0f),
                         awake(KIND_FIR_TREE, 100.0f, 0.0f)};
    Entity* apart = awake(KIND_HUMAN, 200.0f, 0.0f);
    drop(100.0f, 60.0f, 0.0f, 0.0f);
    tick();
    EXPECT_EQ(population, 10000 - 102);
    for (Entity* e : touched) EXPECT_EQ(e->hit, 1) << e->kind;
    EXPECT_EQ(apart->hit, 0);
    std::vector<SoundEvent> s = samples_played();
    ASSERT_EQ(s.size(), 1u) << "only the human is heard";
    EXPECT_EQ(s[0].handle, sfx_strike);
    EXPECT_EQ(s[0].volume, 100);
    EXPECT_EQ(s[0].pan, 128);
    EXPECT_EQ(s[0].frequency, 1000);
    EXPECT_EQ(s[0].loop, 0);
}

// Objects already hit are skipped without cost or sound. The second bomb finds the glider already
// hit, so the two bombs together cost 1.
TEST_F(BombFixture, AlreadyStruckObjectsCostNothingMore) {
    Entity* old[] = {awake(KIND_HUMAN, 100.0f, 0.0f, 1), awake(KIND_GLIDER, 100.0f, 0.0f, 1),
                     awake(KIND_BUILDING, 100.0f, 0.0f, 1)};
    Entity* intact = awake(KIND_GLIDER, 100.0f, 0.0f);  // listed after the wrecks: the pass goes on to it
    drop(100.0f, 60.0f, 0.0f, 0.0f);
    drop(100.0f, 60.0f, 0.0f, 0.0f);  // a second bomb on the same objects
    tick();
    EXPECT_EQ(population, 9999) << "only the glider counts, once";
    for (Entity* e : old) EXPECT_EQ(e->hit, 1);
    EXPECT_EQ(intact->hit, 1);
    EXPECT_TRUE(samples_played().empty());
}

// Bombs start at x 0, 1, 2 with vx 0, so x names each bomb's starting index. A bomb moved to 0 or
// below leaves the table and the last bomb takes its slot. In the second case, bomb 2 fills slot
// 0, which gives 2 then 1.
TEST_F(BombFixture, AVanishedBombsPlaceGoesToTheLastWhichHasItsTickAtOnce) {
    struct Case {
        const char* name;
        std::vector<float> heights;       // before the tick; each bomb falls by 1 and is told apart by its x
        std::vector<float> xs_after;      // the table after one tick of the world
    } cases[] = {
        {"the last vanishes", {500.0f, 1.0f}, {0.0f}},
        {"an earlier one vanishes", {1.0f, 500.0f, 600.0f}, {2.0f, 1.0f}},
        {"the moved one vanishes too", {1.0f, 500.0f, 0.5f}, {1.0f}},
        {"just above the ground stays", {1.5f}, {0.0f}},
    };
    for (const Case& c : cases) {
        bomb_count = 0;
        for (size_t k = 0; k < c.heights.size(); k++) drop(static_cast<float>(k), c.heights[k], 0.0f, -1.0f);
        tick();
        ASSERT_EQ(bomb_count, static_cast<int>(c.xs_after.size())) << c.name;
        for (int k = 0; k < bomb_count; k++) {
            const Entity& b = bomb_table[k];
            EXPECT_FLOAT_EQ(b.x, c.xs_after[k]) << c.name;
            // A frame of 1 on every survivor shows that the bomb moved into a vacated slot got its
            // tick, and only once.
            EXPECT_EQ(b.frame, 1) << c.name << ": updated exactly once";
            EXPECT_FLOAT_EQ(b.y, c.heights[static_cast<size_t>(b.x)] - 1.0f) << c.name;
        }
    }
}

// Filling every record with 77 and strength -3 first proves that bomb_spawn writes each checked
// field itself. The box matches the bomb model's bounds in the model test.
TEST_F(BombFixture, EveryBombHasTheFullBoxAndTheTableHolds64) {
    for (Entity& b : bomb_table) {
        b.box_left = b.box_right = b.box_top = b.box_bottom = 77.0f;
        b.strength = -3;
    }
    for (int k = 0; k < BOMB_MAX; k++) {
        Entity* b = bomb_spawn();
        ASSERT_EQ(b, &bomb_table[k]);
        EXPECT_FLOAT_EQ(b->box_left, -8.0f) << k;
        EXPECT_FLOAT_EQ(b->box_right, 11.0f) << k;
        EXPECT_FLOAT_EQ(b->box_top, 13.0f) << k;
        EXPECT_FLOAT_EQ(b->box_bottom, 0.0f) << k;
        EXPECT_EQ(b->strength, 1000) << k;
        EXPECT_EQ(b->draw, &bomb_draw);
    }
    EXPECT_EQ(bomb_spawn(), nullptr);
    EXPECT_EQ(bomb_count, BOMB_MAX);
}

// The cases pair frame 4 with t 0.5 and frame 2 with 0.25, one eighth per frame. State 1 swaps the
// keyframes and uses the second edge list.
TEST_F(BombFixture, DrawFollowsTheSpinTable) {
    struct Case {
        int state, frame;
        const ModelVertex* from;
        const ModelVertex* to;
        const ModelEdge* edges;
        float t;
    } cases[] = {{0, 4, BOMB_K1, BOMB_K2, BOMB_E1, 0.5f}, {1, 2, BOMB_K2, BOMB_K1, BOMB_E2, 0.25f}};
    for (const Case& c : cases) {
        Entity b{};
        b.state = c.state;
        b.frame = c.frame;
        headless_clear_records();
        bomb_draw(&b, 50, 60);
        ASSERT_EQ(headless_record_count(), BOMB_EDGES);
        for (int i = 0; i < BOMB_EDGES; i++) {
            const DrawRecord* r = headless_record(i);
            const float* l = headless_coords() + r->first;
            const ModelEdge& e = c.edges[i];
            EXPECT_EQ(r->blue, e.blue & 255);
            EXPECT_EQ(r->green, e.green & 255);
            // Only each line's start point is checked, unmirrored. Model y points up, so the blend
            // is subtracted from 60.
            EXPECT_NEAR(l[0], 50.0f + (1 - c.t) * c.from[e.from].x + c.t * c.to[e.from].x, 1e-4) << c.state;
            EXPECT_NEAR(l[1], 60.0f - ((1 - c.t) * c.from[e.from].y + c.t * c.to[e.from].y), 1e-4) << c.state;
        }
    }
}

}  // namespace
