// The ring world's wrap rules, the collision tests, the grid of sleeping columns, waking and removal.
#include <gtest/gtest.h>

#include "world/collision.h"
#include "world/entity.h"
#include "world/spatial_grid.h"

namespace {

// An empty world: no pool records, nothing awake, every column empty, no kind updates.
struct GridFixture : ::testing::Test {
    KindUpdate saved_kind_update[KIND_COUNT] = {};
    void SetUp() override {
        grid_clear();
        ground_pool_count = 0;
        active_count = 0;
        for (int k = 0; k < KIND_COUNT; k++) saved_kind_update[k] = kind_update[k];
        for (auto& u : kind_update) u = nullptr;
    }
    void TearDown() override {
        for (int k = 0; k < KIND_COUNT; k++) kind_update[k] = saved_kind_update[k];
    }
    // Takes a pool record at x with a kind.
    Entity* make(float x, int kind = KIND_HUMAN) {
        Entity* e = ground_pool_take();
        ground_pool_count += 1;
        e->x = x;
        e->kind = kind;
        return e;
    }
};

Entity box_at(float x, float y, float left, float right, float top, float bottom) {
    Entity e{};
    entity_init(&e);
    e.x = x;
    e.y = y;
    e.box_left = left;
    e.box_right = right;
    e.box_top = top;
    e.box_bottom = bottom;
    return e;
}

TEST(Wrap, DistancesAndPositionsStayOnTheRing) {
    struct Case { float a, b, expected; } cases[] = {
        {100, 65500, 136}, {65500, 100, -136}, {32768, 0, 32768}, {0, 32768, -32768}, {10, 65530, 16}};
    for (auto c : cases) EXPECT_FLOAT_EQ(wrapped_distance(c.a, c.b), c.expected) << c.a << " from " << c.b;
    struct Move { float x, expected; } moves[] = {{65536, 65536}, {65540, 4}, {0, 0}, {-3, 65533}};
    for (auto m : moves) {
        Entity e{};
        e.x = m.x;
        wrap_x(&e);
        EXPECT_FLOAT_EQ(e.x, m.expected) << m.x;
    }
}

TEST(Collision, TouchingCountsAndTheSeamDoesNotJoin) {
    Entity a = box_at(0, 0, -10, 10, 10, 0);
    Entity touching = box_at(20, 10, -10, 10, 10, 0);
    Entity apart = box_at(20.5f, 0, -10, 10, 10, 0);
    EXPECT_EQ(box_overlap(&a, &touching), 1);
    EXPECT_EQ(box_overlap(&touching, &a), 1);
    EXPECT_EQ(box_overlap(&a, &apart), 0);
    Entity left_of_seam = box_at(65530, 0, -10, 10, 10, 0);
    Entity right_of_seam = box_at(10, 0, -10, 10, 10, 0);
    EXPECT_EQ(box_overlap(&left_of_seam, &right_of_seam), 0);

    Entity p = box_at(10, 10, -99, -98, -98, -99);  // p's own box plays no part
    EXPECT_EQ(point_in_box(&p, &a), 1);
    p.x = 10.01f;
    EXPECT_EQ(point_in_box(&p, &a), 0);
}

TEST(GridColumn, TruncatesAndShifts) {
    struct Case { float x; int column; } cases[] = {
        {0, 0}, {1023.9f, 0}, {1024, 1}, {65535, 63}, {65536, 0}, {-0.5f, 0}, {-1, 63}, {-2000, 62}};
    for (auto c : cases) EXPECT_EQ(grid_column_of(c.x), c.column) << c.x;
}

TEST_F(GridFixture, FullColumnRefusesAndWakeTakesFromTheEnd) {
    for (int i = 0; i < 64; i++) ASSERT_EQ(grid_insert(make(2048.0f + static_cast<float>(i))), 1);
    Entity* extra = make(2100);
    EXPECT_EQ(grid_insert(extra), 0);
    EXPECT_EQ(grid_count[2], 64);

    active_count = 200;
    grid_wake(2);
    EXPECT_EQ(active_count, 256);
    EXPECT_EQ(grid_count[2], 8);
    EXPECT_EQ(active_list[200], grid_slot[2][63]);  // filed last, woken first
    grid_wake(2);  // the list is full: nothing moves
    EXPECT_EQ(grid_count[2], 8);
}

TEST_F(GridFixture, WakeTakesColumnsModulo64) {
    Entity* last = make(65000);
    Entity* first = make(10);
    grid_insert(last);
    grid_insert(first);
    grid_wake(-1);
    ASSERT_EQ(active_count, 1);
    EXPECT_EQ(active_list[0], last);
    grid_wake(64);
    ASSERT_EQ(active_count, 2);
    EXPECT_EQ(active_list[1], first);
}

// Counts updates per record and removes records whose x is negative-marked (-1 kind of sleep).
int updates[8];
Entity* update_order[16];
int update_calls = 0;
void counting_update(int index) {
    Entity* e = active_list[index];
    updates[e - ground_pool] += 1;
    update_order[update_calls++] = e;
    if (e->timer == 1) active_remove(index);  // timer 1 marks "goes to sleep this tick"
}

TEST_F(GridFixture, RemovalUpdatesTheMovedRecordOnceAndCascades) {
    kind_update[KIND_HUMAN] = counting_update;
    for (int i = 0; i < 5; i++) active_list[active_count++] = make(static_cast<float>(i));
    for (auto& u : updates) u = 0;
    update_calls = 0;
    // Records 1, 4 and 3 go to sleep: 4 moves into 1's place and leaves too, then 3 moves in and leaves.
    ground_pool[1].timer = 1;
    ground_pool[4].timer = 1;
    ground_pool[3].timer = 1;
    for (int i = 0; i < active_count; i++) run_kind_update(i);
    for (int i = 0; i < 5; i++) EXPECT_EQ(updates[i], 1) << "record " << i;
    ASSERT_EQ(active_count, 2);
    EXPECT_EQ(active_list[0], &ground_pool[0]);
    EXPECT_EQ(active_list[1], &ground_pool[2]);
}

TEST_F(GridFixture, RemovingTheLastEntryMovesNothing) {
    kind_update[KIND_HUMAN] = counting_update;
    for (int i = 0; i < 3; i++) active_list[active_count++] = make(static_cast<float>(i));
    for (auto& u : updates) u = 0;
    update_calls = 0;
    active_remove(2);
    EXPECT_EQ(active_count, 2);
    EXPECT_EQ(update_calls, 0);
}

TEST_F(GridFixture, PoolRunsOutSilently) {
    ground_pool_count = GROUND_POOL_SIZE;
    EXPECT_EQ(ground_pool_take(), nullptr);
}

}  // namespace
