// The game screen: camera and its lead, the wrap of the mapping, sky and stars, world draw order, the end phase.
#include <gtest/gtest.h>

#include <vector>

#include "core/game.h"
#include "core/readouts.h"
#include "gfx/font.h"
#include "gfx/game_screen.h"
#include "gfx/instruments.h"
#include "platform/headless/headless.h"
#include "screens/pages.h"
#include "world/bomb.h"
#include "world/mother_ship.h"
#include "world/player.h"
#include "world/spatial_grid.h"

namespace {

// One call of a record's draw operation.
struct DrawCall {
    Entity* record;
    int x, y;
    int records_before;  // primitives already drawn in the frame
};
std::vector<DrawCall> calls;

// A draw operation that only notes where it was asked to draw.
void note_draw(Entity* record, int screen_x, int screen_y) {
    calls.push_back({record, screen_x, screen_y, headless_record_count()});
}

// The screen position a record was drawn at, or (-99999, -99999) when it was not drawn.
DrawCall drawn(const Entity* record) {
    for (const DrawCall& c : calls)
        if (c.record == record) return c;
    return {nullptr, -99999, -99999, 0};
}

// A recorded primitive with its points, for comparing whole frames.
struct Primitive {
    int type, red, green, blue;
    std::vector<float> points;
    bool operator==(const Primitive& o) const {
        return type == o.type && red == o.red && green == o.green && blue == o.blue && points == o.points;
    }
};

// Everything drawn since the records were last cleared.
std::vector<Primitive> frame_record() {
    std::vector<Primitive> out;
    const float* c = headless_coords();
    for (int i = 0; i < headless_record_count(); i++) {
        const DrawRecord* r = headless_record(i);
        out.push_back({r->type, r->red, r->green, r->blue,
                       std::vector<float>(c + r->first, c + r->first + 2 * r->count)});
    }
    return out;
}

// The craft at rest at its start, ship and pad in place, nothing else in the world; drawing noted.
struct ScreenFixture : ::testing::Test {
    CameraLead saved_lead{};
    SkyColour saved_sky{};

    void SetUp() override {
        headless_reset();
        saved_lead = camera_lead;
        saved_sky = sky_colour;
        camera_lead = {0.0f, 0.0f};
        sky_colour = {53, 53, 63};
        calls.clear();
        end_timer = 0;
        bomb_count = 0;
        active_count = 0;
        grid_clear();
        high_altitude_count = 0;
        descend_prompt_timer = 0;
        readouts_init();
        mother_ship_spawn();
        mother_ship.x = 1000.0f;
        mother_ship.y = 10000.0f;
        recharge_pad_spawn();
        recharge_pad.x = 1000.0f;
        recharge_pad.y = 9000.0f;
        player_spawn();
        player.x = 1000.0f;
        player.y = 9250.0f;
        player.draw = note_draw;
        for (int i = 0; i < STAR_COUNT; i++) star_x[i] = star_y[i] = 0.0f;
    }
    void TearDown() override {
        camera_lead = saved_lead;
        sky_colour = saved_sky;
        end_timer = 0;
        bomb_count = 0;
        active_count = 0;
        readouts_init();
        player_spawn();
        mother_ship_spawn();
        recharge_pad_spawn();
        headless_reset();
    }
    // Draws one frame of play from an empty record.
    static void frame() {
        calls.clear();
        headless_clear_records();
        draw_game_screen();
    }
};

TEST_F(ScreenFixture, CraftAtRestIsDrawnAtTheScreenCentre) {
    frame();
    EXPECT_EQ(drawn(&player).x, 320);
    EXPECT_EQ(drawn(&player).y, 240);
}

TEST_F(ScreenFixture, CameraLeadEasesOneUnitPerFrameAndSettles) {
    struct Case {
        float start_x, start_y, vx, vy;
        int frames;
        float lead_x, lead_y;
        int craft_x, craft_y;
    } cases[] = {
        {0, 0, 2, 0, 9, 9, 0, 311, 240},
        {0, 0, 2, 0, 10, 10, 0, 310, 240},
        {0, 0, 2, 0, 40, 10, 0, 310, 240},     // settled: no overshoot
        {0, 0, 2.5f, 0, 41, 12, 0, 308, 240},  // within one unit of 12.5, still
        {0, 0, 0, -1, 30, 0, -4, 320, 236},    // sinking: the camera leads below
        {10, 0, -2, 0, 20, -10, 0, 330, 240},  // turning round
    };
    int n = 0;
    for (const Case& c : cases) {
        camera_lead = {c.start_x, c.start_y};
        player.x = 5000.0f;
        player.y = 5000.0f;
        player.vx = c.vx;
        player.vy = c.vy;
        for (int f = 0; f < c.frames; f++) frame();
        EXPECT_EQ(camera_lead.x, c.lead_x) << "case " << n;
        EXPECT_EQ(camera_lead.y, c.lead_y) << "case " << n;
        EXPECT_EQ(drawn(&player).x, c.craft_x) << "case " << n;
        EXPECT_EQ(drawn(&player).y, c.craft_y) << "case " << n;
        n++;
    }
}

TEST_F(ScreenFixture, MappingWrapsTheRingAroundTheCamera) {
    struct Case {
        float x, y;
        int camera_x, camera_y;
        int sx, sy;
    } cases[] = {
        {100, 0, 65500, 0, 456, 240},          // 136 to the right across the seam
        {65500, 0, 100, 0, 184, 240},          // and 136 to the left
        {33768, 0, 1000, 0, 33088, 240},       // exactly half the ring to the right stays right
        {1000, 0, 33768, 0, -32448, 240},      // and to the left stays left
        {65535, 0, 0, 0, 319, 240},
        {100.7f, 0, 100, 300, 320, 540},       // truncated toward zero; ground line below the centre
        {99.3f, 10.9f, 100, 0, 320, 230},
    };
    for (const Case& c : cases) {
        int sx = 0, sy = 0;
        world_to_screen(c.x, c.y, c.camera_x, c.camera_y, &sx, &sy);
        EXPECT_EQ(sx, c.sx) << c.x << " from " << c.camera_x;
        EXPECT_EQ(sy, c.sy) << c.y << " from " << c.camera_y;
    }
}

TEST_F(ScreenFixture, BackdropIsSkyGroundAndDiskAroundTheGroundLine) {
    player.x = 1200.0f;
    player.y = 300.0f;
    frame();
    ASSERT_GE(headless_record_count(), 3);
    const float* c = headless_coords();
    const DrawRecord* sky = headless_record(0);
    const DrawRecord* ground = headless_record(1);
    const DrawRecord* disk = headless_record(2);
    ASSERT_EQ(sky->type, PRIM_QUAD);
    EXPECT_EQ(std::vector<float>(c + sky->first, c + sky->first + 8),
              (std::vector<float>{640, 0, 0, 0, 0, 540, 640, 540}));
    ASSERT_EQ(ground->type, PRIM_QUAD);
    EXPECT_EQ(std::vector<float>(c + ground->first, c + ground->first + 8),
              (std::vector<float>{640, 540, 0, 540, 0, 480, 640, 480}));
    EXPECT_EQ(ground->red + ground->green + ground->blue, 0);
    ASSERT_EQ(disk->type, PRIM_DISK);
    EXPECT_EQ(disk->disk_x, 320 - 1200 + 1000);
    EXPECT_EQ(disk->disk_y, 240 + 300 - 9250);
    EXPECT_EQ(disk->inner, 0.0f);
    EXPECT_EQ(disk->outer, 200.0f);
    EXPECT_EQ(disk->slices, 31);
    EXPECT_EQ(disk->loops, 1);
    EXPECT_EQ(disk->red, 255);
    EXPECT_EQ(disk->green, 255);
    EXPECT_EQ(disk->blue, 200);
}

TEST_F(ScreenFixture, SkyDarkensWithHeightAndStarsShowHighUp) {
    star_x[0] = 1000.0f;
    star_y[0] = 10581.0f;  // above the stars' line: shown
    star_x[1] = 1100.0f;
    star_y[1] = 10580.0f;  // on it: not shown
    star_x[2] = 1200.0f;
    star_y[2] = 20000.0f;
    sky_colour = {10, 20, 30};
    struct Case {
        float height;
        int red, green, blue;  // as drawn
        int stars;
    } cases[] = {
        {300, 40, 80, 120, -1},    // below the first level: the colour is kept
        {699, 212, 212, 252, -1},
        {10299, 20, 20, 60, -1},   // level 48: no stars yet
        {10300, 16, 16, 56, 2},    // level 49
        {13100, 0, 0, 0, 2},       // level 63: black
        {20000, 0, 0, 0, 2},       // beyond the last level the colour is kept
        {300, 0, 0, 0, -1},        // and kept when the craft drops below the first
    };
    for (const Case& c : cases) {
        player.y = c.height;
        frame();
        const DrawRecord* sky = headless_record(0);
        EXPECT_EQ(sky->red, c.red) << c.height;
        EXPECT_EQ(sky->green, c.green) << c.height;
        EXPECT_EQ(sky->blue, c.blue) << c.height;
        const DrawRecord* stars = nullptr;
        for (int i = 0; i < headless_record_count(); i++)
            if (headless_record(i)->type == PRIM_POINTS) stars = headless_record(i);
        if (c.stars < 0) {
            EXPECT_EQ(stars, nullptr) << c.height;
            continue;
        }
        ASSERT_NE(stars, nullptr) << c.height;
        EXPECT_EQ(stars->count, c.stars);
        EXPECT_EQ(stars->size, 3.0f);
        EXPECT_EQ(stars->red, 255);
        EXPECT_EQ(stars->green, 255);
        EXPECT_EQ(stars->blue, 0);
        // Placed relative to the craft itself, not the screen centre.
        const float* p = headless_coords() + stars->first;
        EXPECT_EQ(std::vector<float>(p, p + 4), (std::vector<float>{0, c.height - 10581, 200, c.height - 20000}));
    }
}

TEST_F(ScreenFixture, WorldIsDrawnShipFirstThenCraftPadBombsAwakeObjectsAndDigits) {
    Entity awake_records[2];
    for (Entity& e : awake_records) entity_init(&e);
    player.x = 65500.0f;
    player.y = 5000.0f;
    mother_ship.draw = note_draw;
    recharge_pad.draw = note_draw;
    bomb_count = 2;
    bomb_table[0] = bomb_table[1] = awake_records[0];
    bomb_table[0].x = 65400.0f;
    bomb_table[0].y = 4990.0f;
    bomb_table[1].x = 10.0f;
    bomb_table[1].y = 5000.5f;
    awake_records[0].x = 100.0f;
    awake_records[1].x = 32732.0f;  // exactly half the ring to the left
    awake_records[1].y = 5000.0f;
    active_count = 2;
    for (int i = 0; i < 2; i++) active_list[i] = &awake_records[i];
    for (int i = 0; i < 2; i++) bomb_table[i].draw = awake_records[i].draw = note_draw;
    Entity* digits[11];
    int d = 0;
    for (Entity& e : population_readout) digits[d++] = &e;
    for (Entity& e : shield_readout) digits[d++] = &e;
    for (Entity& e : energy_readout) digits[d++] = &e;
    for (Entity* e : digits) e->draw = note_draw;

    frame();

    struct Expected {
        Entity* record;
        int x, y;
    } expected[] = {
        {&mother_ship, 1356, -4760}, {&player, 320, 240},        {&recharge_pad, 1356, -3760},
        {&bomb_table[0], 220, 250},  {&bomb_table[1], 366, 240}, {&awake_records[0], 456, 5240},
        {&awake_records[1], -32448, 240},
        {digits[0], 20, 25},         {digits[1], 60, 25},        {digits[2], 100, 25},
        {digits[3], 140, 25},        {digits[4], 260, 25},       {digits[5], 300, 25},
        {digits[6], 340, 25},        {digits[7], 490, 25},       {digits[8], 530, 25},
        {digits[9], 570, 25},        {digits[10], 610, 25},
    };
    ASSERT_EQ(calls.size(), sizeof expected / sizeof expected[0]);
    for (size_t i = 0; i < calls.size(); i++) {
        EXPECT_EQ(calls[i].record, expected[i].record) << "call " << i;
        EXPECT_EQ(calls[i].x, expected[i].x) << "call " << i;
        EXPECT_EQ(calls[i].y, expected[i].y) << "call " << i;
    }
    // Over the backdrop (sky, ground, disk) and under the instruments.
    EXPECT_EQ(calls.front().records_before, 3);
    EXPECT_EQ(calls.back().records_before, 3);
    EXPECT_GT(headless_record_count(), 3);
}

TEST_F(ScreenFixture, EndPhaseShowsTheClosingTextsThenTheCredits) {
    player.vx = 5.0f;
    player.y = 10300.0f;
    camera_lead = {3.0f, 4.0f};
    sky_colour = {1, 2, 3};
    credits_scroll = 0;
    struct Case {
        int end_timer;
        int credits;
    } cases[] = {{1, 0}, {299, 0}, {300, 1}, {450, 1}};
    for (const Case& c : cases) {
        end_timer = c.end_timer;
        credits_scroll = c.end_timer > 300 ? c.end_timer - 300 : 0;
        frame();
        const std::vector<Primitive> shown = frame_record();
        headless_clear_records();
        if (c.credits) {
            draw_credits();
        } else {
            draw_text(213, 225, 3, "DORUD AGAIN AT LAST", "DORUD AGAIN AT LAST", 0.0f);
            draw_text(213, 255, 3, "  CONGRATULATIONS", "  CONGRATULATIONS", 0.0f);
        }
        EXPECT_EQ(shown, frame_record()) << "end_timer " << c.end_timer;
        EXPECT_FALSE(shown.empty());
        EXPECT_TRUE(calls.empty()) << "the world was drawn at end_timer " << c.end_timer;
    }
    // Nothing of the play field's own state moves meanwhile.
    EXPECT_EQ(camera_lead.x, 3.0f);
    EXPECT_EQ(camera_lead.y, 4.0f);
    EXPECT_EQ(sky_colour.red, 1);
    EXPECT_EQ(sky_colour.blue, 3);
}

}  // namespace
