// Humans and gliders: walking, panic, turning, the struck sequences, the glider's ramming and fall, sleep and discard.
#include <gtest/gtest.h>

#include "model_drawn.h"

#include <cstdlib>

#include "core/game.h"
#include "data/ground_models.h"
#include "gfx/model.h"
#include "platform/headless/headless.h"
#include "world/glider.h"
#include "world/human.h"
#include "world/player.h"
#include "world/spatial_grid.h"
#include "world/stationary.h"

namespace {

// Every offset used from here (up to ±5000) stays inside 0..65536, so only the seam test crosses
// the wrap.
constexpr float CRAFT_X = 30000.0f;

// A world with the craft low at CRAFT_X, nothing awake and nothing filed.
struct MoverFixture : ::testing::Test {
    // Each test that loops over cases calls SetUp again to get back to this state, since fixture
    // state is not rebuilt between cases.
    void SetUp() override {
        headless_reset();
        grid_clear();
        ground_pool_count = 0;
        active_count = 0;
        // Starting at 1000 lets the ramming test see the loss of one as exactly 999.
        population = 1000;
        // Position is set after player_spawn, so these values hold whatever the spawn placed.
        player_spawn();
        player.x = CRAFT_X;
        player.y = 100.0f;
    }
    void TearDown() override {
        active_count = 0;
        grid_clear();
        headless_reset();
    }
    // Spawns an awake object of a kind at (x, y) facing vx, with the box that facing gets at spawn.
    Entity* awake(int kind, float x, float y, float vx) {
        // The spawn picks its own facing. The box is mirrored only when the requested vx differs
        // from it, so the box matches what a spawn facing that way gets.
        Entity* e = kind == KIND_GLIDER ? glider_spawn() : human_spawn();
        if (e->vx != vx) mirror_box(e);
        e->vx = vx;
        e->x = x;
        e->y = y;
        // Appended straight to the awake list, without going through any wake step.
        active_list[active_count++] = e;
        return e;
    }
    // One tick of every awake object, as the logic step runs them.
    void tick() {
        // active_count is re-read on each pass, so an entry removed during the tick shortens the
        // loop. Whether an entry moved into a freed slot also runs in this call depends on the
        // update's path; the two slot tests below pin both cases.
        for (int i = 0; i < active_count; i++) run_kind_update(i);
    }
    // 1 when e is filed in the grid column of its x.
    static int filed(const Entity* e) {
        // Only the column of the current x is searched, so an object filed elsewhere would read as
        // 0.
        int k = grid_column_of(e->x);
        for (int j = 0; j < grid_count[k]; j++)
            if (grid_slot[k][j] == e) return 1;
        return 0;
    }
    static int awake_now(const Entity* e) {
        for (int j = 0; j < active_count; j++)
            if (active_list[j] == e) return 1;
        return 0;
    }
};

// The test assumes the spawn's first rand() value decides the facing. Reseeding with the same seed
// before the spawn lets the expected facing be read from bit 8 beforehand.
TEST_F(MoverFixture, SpawnsTakeFacingFromBit8AndMirrorTheBoxWhenFacingLeft) {
    struct Case {
        int kind;
        Entity* (*spawn)();
        DrawFunction draw;
        const ModelVertex* first_keyframe;
        int vertices;
    } cases[] = {{KIND_HUMAN, human_spawn, human_draw, HUMAN_K1, HUMAN_VERTICES},
                 {KIND_GLIDER, glider_spawn, glider_draw, GLIDER_K1, GLIDER_VERTICES}};
    for (const Case& c : cases) {
        float left, top, right, bottom;
        model_bounds(c.vertices, c.first_keyframe, &left, &top, &right, &bottom);
        // Twelve seeds must produce both facings, or the mirrored case would go unchecked.
        int seen[2] = {0, 0};
        for (unsigned seed = 1; seed <= 12; seed++) {
            std::srand(seed);
            const bool right_facing = (std::rand() & 256) != 0;
            std::srand(seed);
            const int before = ground_pool_count;
            Entity* e = c.spawn();
            ASSERT_EQ(e, &ground_pool[before]);
            EXPECT_EQ(ground_pool_count, before + 1);
            EXPECT_EQ(e->kind, c.kind);
            EXPECT_EQ(e->draw, c.draw);
            EXPECT_EQ(e->strength, 1000);
            EXPECT_FLOAT_EQ(e->vx, right_facing ? 1.0f : -1.0f) << "seed " << seed;
            // A left-facing box is the right-facing one reflected in x. For the human's first pose
            // (-3.684..19.998) it becomes -19.998..3.684, with top and bottom unchanged.
            EXPECT_FLOAT_EQ(e->box_left, right_facing ? left : -right);
            EXPECT_FLOAT_EQ(e->box_right, right_facing ? right : -left);
            EXPECT_FLOAT_EQ(e->box_top, top);
            EXPECT_FLOAT_EQ(e->box_bottom, bottom);
            seen[right_facing ? 1 : 0] += 1;
        }
        EXPECT_GT(seen[0], 0);
        EXPECT_GT(seen[1], 0);
        // With the pool marked full, spawn must return nullptr and leave the count alone; the
        // count is reset so the next case starts at slot 0.
        ground_pool_count = GROUND_POOL_SIZE;
        EXPECT_EQ(c.spawn(), nullptr);
        EXPECT_EQ(ground_pool_count, GROUND_POOL_SIZE);
        ground_pool_count = 0;
    }
}

TEST_F(MoverFixture, HumanPanicsOnlyStrictlyWithin100OfTheCraftAtAnyHeight) {
    // dx is measured after the normal step, from the craft to the human.
    struct Case { float dx; float craft_y; float expected_move; } cases[] = {
        {99, 100, 3},  {-99, 100, 3},  {100, 100, 1}, {-100, 100, 1},
        {0, 100, 3},   {99, 2999, 3},  {-99.5f, 100, 3}, {100.5f, 100, 1}};
    for (const Case& c : cases) {
        SetUp();
        player.y = c.craft_y;
        // The human starts one unit short, so after its normal step of 1 it stands exactly dx from
        // the craft.
        Entity* e = awake(KIND_HUMAN, CRAFT_X + c.dx - 1.0f, 0, 1.0f);
        tick();
        EXPECT_FLOAT_EQ(e->x - (CRAFT_X + c.dx - 1.0f), c.expected_move) << "dx " << c.dx;
        // The frame advances once per step, so three steps give frame 3.
        EXPECT_EQ(e->frame, static_cast<int>(c.expected_move)) << "dx " << c.dx;
        EXPECT_EQ(e->timer, 1) << "only the normal step counts";
        EXPECT_EQ(active_count, 1);
    }
}

TEST_F(MoverFixture, HumanTurnsAfter1000CountedStepsWhetherPanickingOrNot) {
    for (int panic = 0; panic <= 1; panic++) {
        SetUp();
        Entity* e = awake(KIND_HUMAN, CRAFT_X + 500.0f, 0, 1.0f);
        const float start = e->x;
        const int per_tick = panic ? 3 : 1;
        for (int n = 0; n < 999; n++) {
            // Moving the craft onto the human before each tick leaves it 1 away after the normal
            // step, so every tick panics.
            if (panic) player.x = e->x;  // the craft keeps hovering over it
            tick();
        }
        EXPECT_FLOAT_EQ(e->vx, 1.0f) << "panic " << panic;
        EXPECT_EQ(e->timer, 999);
        EXPECT_FLOAT_EQ(e->x, start + static_cast<float>(999 * per_tick));
        // The walking cycle runs once per step taken, panic steps included.
        const int steps = 999 * per_tick;
        // Frames run 0..15 and the state advances every 16 steps, modulo 4. Calm: 999 steps give
        // state 62%4=2, frame 7. Panic: 2997 steps give state 187%4=3, frame 5.
        EXPECT_EQ(e->state, (steps / 16) % 4) << "panic " << panic;
        EXPECT_EQ(e->frame, steps % 16) << "panic " << panic;

        if (panic) player.x = e->x;
        // In panic the net move of this tick is +1 then -2, that is -1.
        const float before = e->x;
        tick();
        EXPECT_FLOAT_EQ(e->vx, -1.0f) << "panic " << panic;
        EXPECT_EQ(e->timer, 0);
        // The counted step goes the old way, the panic steps already the new way.
        EXPECT_FLOAT_EQ(e->x, before + (panic ? -1.0f : 1.0f)) << "panic " << panic;
    }
}

TEST_F(MoverFixture, PanicStepsAreLeftUnwrappedUntilTheNextNormalStep) {
    // The human steps to 65536, 36 from the craft, and panics to 65538 without being wrapped.
    player.x = 65500.0f;
    Entity* e = awake(KIND_HUMAN, 65535.0f, 0, 1.0f);
    tick();
    EXPECT_FLOAT_EQ(e->x, 65538.0f);
    player.x = 0.0f;  // still within 100 across the seam
    // The normal step gives 65539 and wraps to 3, which is 3 from the craft at 0; two panic steps
    // then give 5.
    tick();
    EXPECT_FLOAT_EQ(e->x, 5.0f);
}

TEST_F(MoverFixture, StruckHumanCollapsesOver16TicksThenLiesCountingPeriods) {
    Entity* e = awake(KIND_HUMAN, CRAFT_X, 0, 1.0f);  // right under the craft: a struck human does not run
    // The stroke overrides whatever walk state, frame and count the human had.
    e->hit = 1;
    e->state = 2;
    e->frame = 9;
    e->timer = 700;
    // The first struck tick starts the collapse at frame 1 and resets the count.
    tick();
    EXPECT_EQ(e->state, 5);
    EXPECT_EQ(e->frame, 1);
    EXPECT_EQ(e->timer, 0);
    for (int n = 1; n < 15; n++) tick();
    EXPECT_EQ(e->state, 5);
    EXPECT_EQ(e->frame, 15);
    // The sixteenth struck tick ends the collapse and starts lying with the count at 1.
    tick();
    EXPECT_EQ(e->state, 6);
    EXPECT_EQ(e->frame, 0);
    EXPECT_EQ(e->timer, 1);
    // Lying, the count rises once per 16 ticks, so 32 ticks take it from 1 to 3. The x check shows
    // a struck human never moves.
    for (int n = 0; n < 32; n++) tick();
    EXPECT_EQ(e->state, 6);
    EXPECT_EQ(e->timer, 3);
    EXPECT_FLOAT_EQ(e->x, CRAFT_X);
}

TEST_F(MoverFixture, StruckGliderCrumplesThenCountsPeriodsAfterTheFirstAsAWreck) {
    Entity* e = awake(KIND_GLIDER, CRAFT_X + 1000.0f, 0, 1.0f);
    e->hit = 1;
    e->state = 1;
    e->frame = 4;
    e->timer = 2000;
    tick();
    EXPECT_EQ(e->state, 2);
    EXPECT_EQ(e->frame, 1);
    EXPECT_EQ(e->timer, 0);
    // Sixteen ticks end the crumple with the count still 0. Unlike the human, the glider's first
    // lying period is not counted.
    for (int n = 1; n < 16; n++) tick();
    EXPECT_EQ(e->state, 3);
    EXPECT_EQ(e->timer, 0);
    for (int n = 0; n < 16; n++) tick();
    EXPECT_EQ(e->state, 3);
    EXPECT_EQ(e->timer, 1);
    EXPECT_FLOAT_EQ(e->x, CRAFT_X + 1000.0f);
}

TEST_F(MoverFixture, StruckGliderFallsFrom811ToExactlyTheGroundLine) {
    Entity* e = awake(KIND_GLIDER, CRAFT_X + 1000.0f, 811.0f, -1.0f);
    e->hit = 1;
    for (int n = 0; n < 39; n++) tick();
    // Speeds -1 through -39 add to 780, leaving y at 31.
    EXPECT_FLOAT_EQ(e->y, 811.0f - 39.0f * 40.0f / 2.0f);  // vy -1, -2, ... -39
    // The next speed of -40 would reach -9, so y is clamped to 0 and stays there on later ticks.
    tick();
    EXPECT_EQ(e->y, 0.0f);  // it would be 9 below the ground line: it stops on it
    for (int n = 0; n < 5; n++) {
        tick();
        EXPECT_EQ(e->y, 0.0f);
    }
}

TEST_F(MoverFixture, GliderFlyingIntoTheCraftCosts150AndIsStruckOnce) {
    // Strength drops by the full 150 even when that takes it to -170, so no floor is applied.
    for (int strength : {1000, 150, -20}) {
        SetUp();
        player.y = 500.0f;
        player.vx = 2.5f;
        player.strength = strength;
        // One unit behind the craft at the same height, so its first step reaches it.
        Entity* e = awake(KIND_GLIDER, CRAFT_X - 1.0f, 500.0f, 1.0f);
        tick();
        EXPECT_EQ(player.strength, strength - 150) << strength;
        // A ram reverses the craft's and the glider's x speeds, marks the glider struck and lowers
        // the population by one.
        EXPECT_FLOAT_EQ(player.vx, -2.5f);
        EXPECT_FLOAT_EQ(e->vx, -1.0f);
        EXPECT_EQ(e->hit, 1);
        EXPECT_EQ(population, 999);
        tick();  // a struck glider no longer harms the craft
        EXPECT_EQ(player.strength, strength - 150) << strength;
        EXPECT_EQ(population, 999);
    }
}

TEST_F(MoverFixture, GliderTurnsWhenItsCountReaches3000) {
    Entity* e = awake(KIND_GLIDER, CRAFT_X + 1000.0f, 500.0f, 1.0f);
    // 2998 goes to 2999 with no turn; the next tick reaches 3000, turns and resets the count.
    e->timer = 2998;
    tick();
    EXPECT_FLOAT_EQ(e->vx, 1.0f);
    EXPECT_EQ(e->timer, 2999);
    tick();
    EXPECT_FLOAT_EQ(e->vx, -1.0f);
    EXPECT_EQ(e->timer, 0);
    // The turning tick's step still goes +1 (1001 to 1002); the next goes -1.
    EXPECT_FLOAT_EQ(e->x, CRAFT_X + 1002.0f);  // the step of the turning tick went the old way
    tick();
    EXPECT_FLOAT_EQ(e->x, CRAFT_X + 1001.0f);
}

// Cases show that a craft 3500 away, or higher than 3000, sends a mover to sleep; a height of
// exactly 3000 keeps it awake. Intact and young struck objects are filed. Struck ones with a count
// of 100 or more vanish, but only under those same far or high conditions; near and low they stay
// awake.
TEST_F(MoverFixture, FarOrHighCraftFilesMoversAndOnlyOldWrecksVanish) {
    // Struck objects start lying (state 6 / 3) at frame 0, so their timer does not change on the tick.
    struct Case {
        int kind;
        int hit;
        int timer;
        float dx;
        float craft_y;
        bool expect_filed;
        bool expect_awake;
    } cases[] = {
        {KIND_HUMAN, 0, 0, 3500, 100, true, false},    {KIND_HUMAN, 0, 0, -3500, 100, true, false},
        {KIND_HUMAN, 0, 0, 2500, 3001, true, false},   {KIND_HUMAN, 0, 0, 2500, 3000, false, true},
        {KIND_HUMAN, 1, 99, 3500, 100, true, false},   {KIND_HUMAN, 1, 100, 3500, 100, false, false},
        {KIND_HUMAN, 1, 100, 2500, 100, false, true},  {KIND_HUMAN, 1, 99, 50, 3001, true, false},
        {KIND_HUMAN, 1, 100, 50, 3001, false, false},  {KIND_GLIDER, 0, 0, 3500, 100, true, false},
        {KIND_GLIDER, 0, 0, 2500, 3001, true, false},  {KIND_GLIDER, 0, 0, 2500, 3000, false, true},
        {KIND_GLIDER, 1, 99, -3500, 100, true, false}, {KIND_GLIDER, 1, 100, -3500, 100, false, false},
        {KIND_GLIDER, 1, 100, 50, 3001, false, false}, {KIND_GLIDER, 1, 100, 2500, 100, false, true},
    };
    for (const Case& c : cases) {
        SetUp();
        player.y = c.craft_y;
        Entity* e = awake(c.kind, CRAFT_X + c.dx, 0.0f, 1.0f);
        e->hit = c.hit;
        e->timer = c.timer;
        if (c.hit) e->state = c.kind == KIND_HUMAN ? 6 : 3;
        tick();
        EXPECT_EQ(filed(e), c.expect_filed ? 1 : 0)
            << "kind " << c.kind << " hit " << c.hit << " timer " << c.timer << " dx " << c.dx << " y " << c.craft_y;
        EXPECT_EQ(awake_now(e), c.expect_awake ? 1 : 0)
            << "kind " << c.kind << " hit " << c.hit << " timer " << c.timer << " dx " << c.dx << " y " << c.craft_y;
    }
}

// The stroke resets the count to 0 before the far check, so the object is filed rather than
// discarded.
TEST_F(MoverFixture, StruckFarOnItsFirstStruckTickIsStillFiled) {
    for (int kind : {KIND_HUMAN, KIND_GLIDER}) {
        SetUp();
        Entity* e = awake(kind, CRAFT_X + 5000.0f, 0, 1.0f);
        e->hit = 1;
        e->timer = 900;  // the count of its walk or flight, reset by the stroke
        tick();
        EXPECT_EQ(e->timer, 0) << kind;
        EXPECT_EQ(filed(e), 1) << kind;
        EXPECT_EQ(active_count, 0) << kind;
    }
}

TEST_F(MoverFixture, FullColumnKeepsAFarMoverAwakeUntilThereIsRoom) {
    // The dummies only fill slots as pointer targets; static keeps their addresses valid for the
    // whole test.
    static Entity dummies[GRID_COLUMN_SIZE];
    for (int kind : {KIND_HUMAN, KIND_GLIDER}) {
        SetUp();
        Entity* e = awake(kind, CRAFT_X + 5000.0f, 300.0f, 1.0f);
        // The column is that of x+1, because the tick's step moves the object one unit right
        // before it is filed.
        const int k = grid_column_of(e->x + 1.0f);
        for (int j = 0; j < GRID_COLUMN_SIZE; j++) grid_slot[k][j] = &dummies[j];
        grid_count[k] = GRID_COLUMN_SIZE;
        tick();
        EXPECT_EQ(active_count, 1) << kind;
        EXPECT_EQ(grid_count[k], GRID_COLUMN_SIZE);
        tick();
        EXPECT_EQ(active_count, 1) << kind;
        // Freeing one slot files the object into the last index, GRID_COLUMN_SIZE-1.
        grid_count[k] -= 1;  // room again: it is filed on its next tick
        tick();
        EXPECT_EQ(active_count, 0) << kind;
        EXPECT_EQ(grid_slot[k][GRID_COLUMN_SIZE - 1], e);
    }
}

TEST_F(MoverFixture, ObjectMovedIntoAFreedSlotHasExactlyOneTick) {
    // The first goes to sleep; the last moves into its slot and runs at once; the middle one runs once too.
    Entity* sleeper = awake(KIND_HUMAN, CRAFT_X + 4000.0f, 0, 1.0f);
    Entity* glider = awake(KIND_GLIDER, CRAFT_X + 1000.0f, 500.0f, -1.0f);
    Entity* runner = awake(KIND_HUMAN, CRAFT_X + 10.0f, 0, 1.0f);
    tick();
    EXPECT_EQ(filed(sleeper), 1);
    ASSERT_EQ(active_count, 2);
    EXPECT_EQ(active_list[0], runner);
    EXPECT_EQ(active_list[1], glider);
    // Runner: +1 step plus 2 panic steps from +10 gives +13. Glider facing left: 1000 to 999.
    // Sleeper: its step to 4001 is taken before it is filed.
    EXPECT_FLOAT_EQ(runner->x, CRAFT_X + 13.0f);
    EXPECT_EQ(runner->timer, 1);
    EXPECT_FLOAT_EQ(glider->x, CRAFT_X + 999.0f);
    EXPECT_EQ(glider->timer, 1);
    EXPECT_FLOAT_EQ(sleeper->x, CRAFT_X + 4001.0f);
}

TEST_F(MoverFixture, HumanUnderAHighCraftIsFiledYetRunsAndLeavesTheMovedEntryAlone) {
    // Above 3000, so the human sleeps on this tick.
    player.y = 3001.0f;
    Entity* human = awake(KIND_HUMAN, CRAFT_X + 9.0f, 0, 1.0f);
    Entity* tree = tree_spawn();
    tree->x = CRAFT_X + 20.0f;
    active_list[active_count++] = tree;
    tick();
    EXPECT_EQ(filed(human), 1);
    // From 9 the step gives 10, within 100 of the craft, so two panic steps give 12.
    EXPECT_FLOAT_EQ(human->x, CRAFT_X + 12.0f);  // the run still happens after filing
    ASSERT_EQ(active_count, 1);
    // The tree moved into slot 0 is not run in this tick: its x and frame are unchanged, unlike
    // the runner in the freed-slot test.
    EXPECT_EQ(active_list[0], tree);
    EXPECT_FLOAT_EQ(tree->x, CRAFT_X + 20.0f);
    EXPECT_EQ(tree->frame, 0);
}

// Each state picks a keyframe pair and an edge list. Human state 3 wraps from K4 back to K1. The
// lying states 6 and 3 use the same keyframe at both ends, so they show no blend. Glider state 2
// blends K1 to K3 but keeps edge list E1.
TEST_F(MoverFixture, DrawsFollowTheStateTablesAndFacing) {
    struct Case {
        DrawFunction draw;
        int vertices, edge_count;
        int state;
        const ModelVertex* from;
        const ModelVertex* to;
        const ModelEdge* edges;
    } cases[] = {
        {human_draw, HUMAN_VERTICES, HUMAN_EDGES, 0, HUMAN_K1, HUMAN_K2, HUMAN_E1},
        {human_draw, HUMAN_VERTICES, HUMAN_EDGES, 1, HUMAN_K2, HUMAN_K3, HUMAN_E2},
        {human_draw, HUMAN_VERTICES, HUMAN_EDGES, 2, HUMAN_K3, HUMAN_K4, HUMAN_E3},
        {human_draw, HUMAN_VERTICES, HUMAN_EDGES, 3, HUMAN_K4, HUMAN_K1, HUMAN_E4},
        {human_draw, HUMAN_VERTICES, HUMAN_EDGES, 5, HUMAN_K5, HUMAN_K6, HUMAN_E5},
        {human_draw, HUMAN_VERTICES, HUMAN_EDGES, 6, HUMAN_K6, HUMAN_K6, HUMAN_E6},
        {glider_draw, GLIDER_VERTICES, GLIDER_EDGES, 0, GLIDER_K1, GLIDER_K2, GLIDER_E1},
        {glider_draw, GLIDER_VERTICES, GLIDER_EDGES, 1, GLIDER_K2, GLIDER_K1, GLIDER_E2},
        {glider_draw, GLIDER_VERTICES, GLIDER_EDGES, 2, GLIDER_K1, GLIDER_K3, GLIDER_E1},
        {glider_draw, GLIDER_VERTICES, GLIDER_EDGES, 3, GLIDER_K3, GLIDER_K3, GLIDER_E3},
    };
    for (const Case& c : cases) {
        for (float vx : {1.0f, -1.0f}) {
            // A zeroed, initialised stack entity with no pool slot, since draws need only its
            // fields.
            Entity e{};
            entity_init(&e);
            e.state = c.state;
            // Frame 5 gives the blend weight 5/16 that expect_drawn checks.
            e.frame = 5;
            e.vx = vx;
            // Records are cleared before each draw, so only this draw's lines are compared,
            // mirrored when vx is negative.
            headless_clear_records();
            c.draw(&e, 320, 240);
            SCOPED_TRACE(::testing::Message() << "state " << c.state << " vx " << vx);
            expect_drawn(320, 240, c.edge_count, c.from, c.to, c.edges, 5.0f / 16.0f, vx < 0);
        }
    }
}

}  // namespace
