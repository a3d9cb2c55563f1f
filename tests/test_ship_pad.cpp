// The mother ship's 128-tick cycle and pose, the still recharge pad, and which of the two the craft can touch.
#include <gtest/gtest.h>

#include "model_drawn.h"

#include <cstring>

#include "core/game.h"
#include "data/ship_models.h"
#include "gfx/model.h"
#include "platform/headless/headless.h"
#include "world/mother_ship.h"
#include "world/player.h"
#include "world/spatial_grid.h"

namespace {

// Each test starts with the headless platform reset, an empty active list, the mother ship at
// (1000, 10000) and the recharge pad 1000 below it at (1000, 9000), so one craft at x 1000 can be
// put beside either.
struct ShipPadFixture : ::testing::Test {
    void SetUp() override {
        headless_reset();
        active_count = 0;
        mother_ship_spawn();
        mother_ship.x = 1000.0f;
        mother_ship.y = 10000.0f;
        recharge_pad_spawn();
        recharge_pad.x = 1000.0f;
        recharge_pad.y = 9000.0f;
    }
    void TearDown() override { headless_reset(); }
};

TEST_F(ShipPadFixture, ShipRunsThroughBothPosesEvery128TicksWithoutAJump) {
    float left, top, right, bottom;
    model_bounds(SHIP_VERTICES, SHIP_K1, &left, &top, &right, &bottom);
    EXPECT_FLOAT_EQ(mother_ship.box_left, left);
    EXPECT_FLOAT_EQ(mother_ship.box_right, right);
    EXPECT_FLOAT_EQ(mother_ship.box_top, top);
    EXPECT_FLOAT_EQ(mother_ship.box_bottom, bottom);
    EXPECT_EQ(mother_ship.draw, &mother_ship_draw);

    // The state flips every 64 ticks and the frame counts 0 to 63 within it; at tick 130, for
    // example, the state is (130 / 64) % 2 = 0 and the frame is 130 % 64 = 2. Three hundred ticks
    // cover more than two whole cycles.
    for (int tick = 0; tick < 300; tick++) {
        ASSERT_EQ(mother_ship.state, (tick / 64) % 2) << tick;
        ASSERT_EQ(mother_ship.frame, tick % 64) << tick;
        mother_ship_update();
    }

    // State 0 blends K1 toward K2 by frame / 64 and state 1 blends back, so frame 63 of state 0 is
    // nearly K2 and frame 0 of state 1 starts exactly there: the pose never jumps.
    struct Case {
        int state, frame;
        const ModelVertex* from;
        const ModelVertex* to;
        const ModelEdge* edges;
    } cases[] = {
        {0, 0, SHIP_K1, SHIP_K2, SHIP_E1},
        {0, 63, SHIP_K1, SHIP_K2, SHIP_E1},
        {1, 0, SHIP_K2, SHIP_K1, SHIP_E2},
        {1, 40, SHIP_K2, SHIP_K1, SHIP_E2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " frame " << c.frame);
        mother_ship.state = c.state;
        mother_ship.frame = c.frame;
        headless_clear_records();
        mother_ship.draw(&mother_ship, 320, 100);
        expect_drawn(320, 100, SHIP_EDGES, c.from, c.to, c.edges, static_cast<float>(c.frame) / 64.0f);
    }
}

TEST_F(ShipPadFixture, PadStaysStillAndIsDrawnInItsOnlyPose) {
    EXPECT_FLOAT_EQ(recharge_pad.box_left, -59.0f);
    EXPECT_FLOAT_EQ(recharge_pad.box_right, 74.0f);
    EXPECT_FLOAT_EQ(recharge_pad.box_top, 38.0f);
    EXPECT_FLOAT_EQ(recharge_pad.box_bottom, -35.0f);
    EXPECT_EQ(recharge_pad.draw, &recharge_pad_draw);

    // The byte comparison shows that 500 updates change no field of the pad.
    Entity before = recharge_pad;
    for (int tick = 0; tick < 500; tick++) recharge_pad_update();
    EXPECT_EQ(std::memcmp(&before, &recharge_pad, sizeof(Entity)), 0);

    recharge_pad.frame = 5;  // whatever its fields say, it is drawn still
    recharge_pad.state = 1;
    headless_clear_records();
    recharge_pad.draw(&recharge_pad, 320, 240);
    expect_drawn(320, 240, PAD_EDGES, PAD_K1, PAD_K1, PAD_E1, 0.0f);
}

TEST_F(ShipPadFixture, CraftPassesThroughTheShipButNotThePad) {
    struct Case {
        float y;
        float vy_after;  // the craft rises at 0.98 * (5 - 0.1) unless the pad turns it round
    } cases[] = {
        {10500.0f, 4.802f},   // inside the ship's hull
        {8864.0f, -4.802f},   // its top (98 above) rises from 8962 into the pad's underside at 8965
    };
    // The pad's underside is its y of 9000 plus box_bottom -35, that is 8965; in the second case
    // the craft's top passes it within one tick and its velocity is reversed, while in the first
    // case the craft overlaps the ship and keeps rising.
    for (const Case& c : cases) {
        player_spawn();
        player.x = 1000.0f;
        player.y = c.y;
        player.vy = 5.0f;
        player_update();
        EXPECT_NEAR(player.vy, c.vy_after, 1e-4) << c.y;
    }
}

}  // namespace
