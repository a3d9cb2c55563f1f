// Trees, fir trees and buildings: standing still, the falling sequence, sleeping by distance only, drawing.
#include <gtest/gtest.h>

#include "model_drawn.h"

#include <cstdlib>

#include "data/ground_models.h"
#include "gfx/model.h"
#include "platform/headless/headless.h"
#include "world/glider.h"
#include "world/human.h"
#include "world/player.h"
#include "world/spatial_grid.h"
#include "world/stationary.h"

namespace {

// Every object is placed relative to this x, so the tests vary only the distance from the craft,
// never the absolute position.
constexpr float CRAFT_X = 30000.0f;

// One stationary kind with its operations.
struct Kind {
    const char* name;
    int kind;
    Entity* (*spawn)();
    DrawFunction draw;
    const ModelVertex* first_keyframe;
    int vertices;
    // The final state of the falling sequence: the one drawn with a single keyframe and held once
    // reached, 3 for both trees and 4 for the building.
    int last_state;
};

// Each stationary test loops over these three kinds and runs its checks for each.
const Kind KINDS[] = {
    {"tree", KIND_TREE, tree_spawn, tree_draw, TREE_K1, TREE_VERTICES, 3},
    {"fir tree", KIND_FIR_TREE, fir_tree_spawn, fir_tree_draw, FIR_K1, FIR_VERTICES, 3},
    {"building", KIND_BUILDING, building_spawn, building_draw, BUILDING_K1, BUILDING_VERTICES, 4},
};

// A world with the craft low at CRAFT_X, nothing awake and nothing filed.
struct StationaryFixture : ::testing::Test {
    // Tests that loop over kinds call SetUp again at the top of each pass, so every kind starts
    // from an empty grid and pool.
    void SetUp() override {
        headless_reset();
        grid_clear();
        ground_pool_count = 0;
        active_count = 0;
        player_spawn();
        player.x = CRAFT_X;
        player.y = 100.0f;
    }
    void TearDown() override {
        active_count = 0;
        grid_clear();
        headless_reset();
    }
    // Spawns an awake object of a kind at x.
    Entity* awake(const Kind& k, float x) {
        Entity* e = k.spawn();
        e->x = x;
        // Putting it straight on the active list, without the grid, is what lets tick run it.
        active_list[active_count++] = e;
        return e;
    }
    // One tick of every awake object, as the logic step runs them.
    void tick() {
        for (int i = 0; i < active_count; i++) run_kind_update(i);
    }
    // 1 when e is filed in the grid column of its x.
    static int filed(const Entity* e) {
        // Only the column of the object's current x is searched, so an object moved to another
        // column after filing reads as unfiled.
        int k = grid_column_of(e->x);
        for (int j = 0; j < grid_count[k]; j++)
            if (grid_slot[k][j] == e) return 1;
        return 0;
    }
};

// Entry k of kind_update must be the update of the kind listed k-th here: human, tree, glider,
// building, fir tree.
TEST(KindTable, EveryKindCodeReachesItsOwnUpdate) {
    const KindUpdate expected[KIND_COUNT] = {human_update, tree_update, glider_update, building_update,
                                             fir_tree_update};
    for (int k = 0; k < KIND_COUNT; k++) EXPECT_EQ(kind_update[k], expected[k]) << "kind " << k;
}

TEST_F(StationaryFixture, SpawnsTakeFacingFromBit8AndMirrorTheBoxWhenFacingLeft) {
    for (const Kind& k : KINDS) {
        float left, top, right, bottom;
        model_bounds(k.vertices, k.first_keyframe, &left, &top, &right, &bottom);
        int seen[2] = {0, 0};
        // Reseeding with the same seed lets the test read the very rand value spawn will draw. Bit
        // 256 set means facing right, with vx 1 and the model's box as is. Clear means vx -1 and a
        // mirrored box, so a model spanning -10 to 30 gets box_left -30 and box_right 10. Twelve
        // seeds must give both facings.
        for (unsigned seed = 1; seed <= 12; seed++) {
            std::srand(seed);
            const bool right_facing = (std::rand() & 256) != 0;
            std::srand(seed);
            const int before = ground_pool_count;
            Entity* e = k.spawn();
            ASSERT_EQ(e, &ground_pool[before]) << k.name;
            EXPECT_EQ(ground_pool_count, before + 1);
            EXPECT_EQ(e->kind, k.kind) << k.name;
            EXPECT_EQ(e->draw, k.draw) << k.name;
            EXPECT_EQ(e->state, 0);
            EXPECT_EQ(e->hit, 0);
            EXPECT_FLOAT_EQ(e->vx, right_facing ? 1.0f : -1.0f) << k.name << " seed " << seed;
            EXPECT_FLOAT_EQ(e->box_left, right_facing ? left : -right) << k.name;
            EXPECT_FLOAT_EQ(e->box_right, right_facing ? right : -left) << k.name;
            EXPECT_FLOAT_EQ(e->box_top, top);
            EXPECT_FLOAT_EQ(e->box_bottom, bottom);
            seen[right_facing ? 1 : 0] += 1;
        }
        EXPECT_GT(seen[0], 0);
        EXPECT_GT(seen[1], 0);
        // With the pool full, spawn returns null and leaves the count where it was.
        ground_pool_count = GROUND_POOL_SIZE;
        EXPECT_EQ(k.spawn(), nullptr) << k.name;
        EXPECT_EQ(ground_pool_count, GROUND_POOL_SIZE);
        ground_pool_count = 0;
    }
}

TEST_F(StationaryFixture, StandingObjectNeverChangesAndStaysAwakeAtAnyCraftHeight) {
    for (const Kind& k : KINDS) {
        // The heights on both sides of 3000 show that height never puts an object to sleep;
        // distance alone decides, and -3000 and +2999.5 both lie near enough to stay awake.
        for (float craft_y : {0.0f, 3000.0f, 3001.0f, 100000.0f}) {
            SetUp();
            player.y = craft_y;
            Entity* near_left = awake(k, CRAFT_X - 3000.0f);
            Entity* near_right = awake(k, CRAFT_X + 2999.5f);
            const Entity before[2] = {*near_left, *near_right};
            for (int n = 0; n < 2000; n++) tick();
            EXPECT_EQ(active_count, 2) << k.name << " craft at " << craft_y;
            const Entity* after[2] = {near_left, near_right};
            for (int j = 0; j < 2; j++) {
                EXPECT_EQ(after[j]->state, 0) << k.name;
                EXPECT_EQ(after[j]->frame, 0) << k.name;
                EXPECT_EQ(after[j]->y, 0.0f) << k.name;
                EXPECT_EQ(after[j]->vx, before[j].vx) << k.name;
            }
            EXPECT_EQ(near_left->x, CRAFT_X - 3000.0f);
            EXPECT_EQ(near_right->x, CRAFT_X + 2999.5f);
        }
    }
}

TEST_F(StationaryFixture, FallingSequenceReachesItsLastStateAndStays) {
    for (const Kind& k : KINDS) {
        SetUp();
        Entity* e = awake(k, CRAFT_X + 500.0f);
        e->hit = 1;
        // The state is the tick count divided by 16: after tick 15 it is still 0, after tick 16 it
        // is 1, and after 48 it is 3.
        const int ticks_to_last = 16 * k.last_state;  // 48 for trees, 64 for buildings
        for (int n = 1; n <= ticks_to_last; n++) {
            tick();
            EXPECT_EQ(e->state, n / 16) << k.name << " tick " << n;
        }
        EXPECT_EQ(e->state, k.last_state) << k.name;
        EXPECT_EQ(e->frame, 0);
        // Once at the last state it stays there while the frame keeps counting round from 0 to 15.
        for (int n = 1; n <= 100; n++) {
            tick();
            EXPECT_EQ(e->state, k.last_state) << k.name;
            EXPECT_EQ(e->frame, n % 16) << k.name;
        }
        EXPECT_EQ(e->x, CRAFT_X + 500.0f);
    }
}

TEST_F(StationaryFixture, FarObjectsAreFiledAndStruckOnesGoOnFallingWhenWokenAgain) {
    for (const Kind& k : KINDS) {
        SetUp();
        Entity* standing = awake(k, CRAFT_X + 3000.5f);
        Entity* struck = awake(k, CRAFT_X - 3001.0f);
        struck->hit = 1;
        struck->frame = 15;  // its first state ends on this very tick
        // One tick both advances the struck object to state 1 and files both objects, each being
        // more than 3000 from the craft.
        tick();
        EXPECT_EQ(active_count, 0) << k.name;
        EXPECT_EQ(filed(standing), 1) << k.name;
        EXPECT_EQ(filed(struck), 1) << k.name;
        EXPECT_EQ(struck->state, 1) << k.name;
        EXPECT_EQ(struck->frame, 0);

        // The craft is moved onto the struck object first so that, once woken, it is near enough
        // to stay awake; sixteen ticks then take it on to state 2.
        player.x = struck->x;
        grid_wake(grid_column_of(struck->x));
        ASSERT_EQ(active_count, 1);
        for (int n = 0; n < 16; n++) tick();
        EXPECT_EQ(struck->state, 2) << k.name;
    }
}

TEST_F(StationaryFixture, FullColumnKeepsAFarObjectAwakeUntilThereIsRoom) {
    static Entity dummies[GRID_COLUMN_SIZE];
    for (const Kind& k : KINDS) {
        SetUp();
        Entity* e = awake(k, CRAFT_X + 5000.0f);
        const int column = grid_column_of(e->x);
        // Filling the column with static dummies, which are never ticked, makes it full; the far
        // object then stays on the active list and is filed into the freed last slot once there is
        // room.
        for (int j = 0; j < GRID_COLUMN_SIZE; j++) grid_slot[column][j] = &dummies[j];
        grid_count[column] = GRID_COLUMN_SIZE;
        tick();
        tick();
        EXPECT_EQ(active_count, 1) << k.name;
        EXPECT_EQ(grid_count[column], GRID_COLUMN_SIZE);
        grid_count[column] -= 1;
        tick();
        EXPECT_EQ(active_count, 0) << k.name;
        EXPECT_EQ(grid_slot[column][GRID_COLUMN_SIZE - 1], e) << k.name;
    }
}

// The first and last states draw a single keyframe; each state between blends the previous
// keyframe toward the next.
TEST_F(StationaryFixture, DrawsFollowTheStateTablesAndFacing) {
    struct Case {
        DrawFunction draw;
        int edge_count;
        int state;
        const ModelVertex* from;
        const ModelVertex* to;
        const ModelEdge* edges;
    } cases[] = {
        {tree_draw, TREE_EDGES, 0, TREE_K1, TREE_K1, TREE_E1},
        {tree_draw, TREE_EDGES, 1, TREE_K1, TREE_K2, TREE_E1},
        {tree_draw, TREE_EDGES, 2, TREE_K2, TREE_K3, TREE_E2},
        {tree_draw, TREE_EDGES, 3, TREE_K3, TREE_K3, TREE_E3},
        {fir_tree_draw, FIR_EDGES, 0, FIR_K1, FIR_K1, FIR_E1},
        {fir_tree_draw, FIR_EDGES, 1, FIR_K1, FIR_K2, FIR_E1},
        {fir_tree_draw, FIR_EDGES, 2, FIR_K2, FIR_K3, FIR_E2},
        {fir_tree_draw, FIR_EDGES, 3, FIR_K3, FIR_K3, FIR_E3},
        {building_draw, BUILDING_EDGES, 0, BUILDING_K1, BUILDING_K1, BUILDING_E1},
        {building_draw, BUILDING_EDGES, 1, BUILDING_K1, BUILDING_K2, BUILDING_E1},
        {building_draw, BUILDING_EDGES, 2, BUILDING_K2, BUILDING_K3, BUILDING_E2},
        {building_draw, BUILDING_EDGES, 3, BUILDING_K3, BUILDING_K4, BUILDING_E3},
        {building_draw, BUILDING_EDGES, 4, BUILDING_K4, BUILDING_K4, BUILDING_E4},
    };
    for (const Case& c : cases) {
        for (float vx : {1.0f, -1.0f}) {
            // A zeroed entity set up by entity_init, with only state, frame and vx chosen; frame
            // 11 gives a blend of 11 / 16 between the state's two keyframes, and a negative vx
            // must draw the model mirrored.
            Entity e{};
            entity_init(&e);
            e.state = c.state;
            e.frame = 11;
            e.vx = vx;
            headless_clear_records();
            c.draw(&e, 200, 400);
            SCOPED_TRACE(::testing::Message() << "state " << c.state << " vx " << vx);
            expect_drawn(200, 400, c.edge_count, c.from, c.to, c.edges, 11.0f / 16.0f, vx < 0);
        }
    }
}

}  // namespace
