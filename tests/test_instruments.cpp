// The instruments' figures: radar dashes and pad arrow, world strip, altimeter, labels, game-over and altitude prompts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/main_loop.h"
#include "data/instrument_models.h"
#include "gfx/instruments.h"
#include "platform/headless/headless.h"
#include "world/mother_ship.h"
#include "world/player.h"
#include "world/spatial_grid.h"

namespace {

// One recorded line, in whole pixels where the instruments draw whole pixels.
struct Line {
    float x0, y0, x1, y1;
    bool operator==(const Line& o) const { return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1; }
};

// The lines recorded in one colour, in drawing order.
std::vector<Line> lines_in(int red, int green, int blue) {
    std::vector<Line> out;
    const float* c = headless_coords();
    for (int i = 0; i < headless_record_count(); i++) {
        const DrawRecord* r = headless_record(i);
        if (r->type != PRIM_LINE || r->red != red || r->green != green || r->blue != blue) continue;
        out.push_back({c[r->first], c[r->first + 1], c[r->first + 2], c[r->first + 3]});
    }
    return out;
}

// The line of a one-keyframe picture's first edge as drawn at (x, y), blended between two keyframes by t.
Line first_edge(const ModelVertex* a, const ModelVertex* b, const ModelEdge* edges, float t, int x, int y) {
    const ModelVertex& a0 = a[edges[0].from];
    const ModelVertex& b0 = b[edges[0].from];
    const ModelVertex& a1 = a[edges[0].to];
    const ModelVertex& b1 = b[edges[0].to];
    const float s = 1.0f - t;
    return {static_cast<float>(x) + (s * a0.x + t * b0.x), static_cast<float>(y) - (s * a0.y + t * b0.y),
            static_cast<float>(x) + (s * a1.x + t * b1.x), static_cast<float>(y) - (s * a1.y + t * b1.y)};
}

constexpr int RED[3] = {255, 0, 0};
constexpr int GREEN[3] = {36, 218, 0};

// The craft at rest mid-air far from the pad, nothing awake, every grid column empty, the prompts at rest.
struct InstrumentFixture : ::testing::Test {
    Entity awake_records[4];
    int saved_clock = 0;

    void SetUp() override {
        headless_reset();
        saved_clock = logic_clock;
        logic_clock = 0;
        player_spawn();
        player.x = 30000.0f;
        player.y = 1500.0f;
        recharge_pad_spawn();
        recharge_pad.x = 1000.0f;
        recharge_pad.y = 9000.0f;
        active_count = 0;
        grid_clear();
        high_altitude_count = 0;
        descend_prompt_timer = 0;
    }
    void TearDown() override {
        logic_clock = saved_clock;
        active_count = 0;
        high_altitude_count = 0;
        descend_prompt_timer = 0;
        headless_reset();
    }
    // One awake object at an offset from the craft.
    Entity* awake(float dx, float dy, int hit) {
        Entity* e = &awake_records[active_count];
        entity_init(e);
        e->x = player.x + dx;
        if (e->x >= 65536.0f) e->x -= 65536.0f;
        if (e->x < 0.0f) e->x += 65536.0f;
        e->y = player.y + dy;
        e->hit = hit;
        active_list[active_count++] = e;
        return e;
    }
    // Draws the instruments once, from an empty record.
    static void frame() {
        headless_clear_records();
        draw_instruments();
    }
    // 1 when the descend prompt was drawn in the last frame (its red lines; nothing else red shows here).
    static int descend_shown() {
        return static_cast<int>(lines_in(RED[0], RED[1], RED[2]).size()) == DESCEND_EDGES;
    }
};

TEST_F(InstrumentFixture, RadarShowsNearIntactObjectsAsOnePixelDashes) {
    struct Case {
        float craft_x, dx, dy;
        int hit;
        int shown;
        Line dash;
    } cases[] = {
        {30000, 0, 0, 0, 1, {40, 450, 41, 450}},        // at the craft itself
        {30000, 4499, 0, 0, 1, {69, 450, 70, 450}},     // at the right edge
        {30000, -4499, 0, 0, 1, {10, 450, 11, 450}},    // at the left edge
        {30000, 4500, 0, 0, 0, {}},                      // one unit further: off the radar
        {30000, -4500, 0, 0, 0, {}},
        {30000, 0, 0, 1, 0, {}},                         // struck: gone at once
        {30000, 150, -1000, 0, 1, {41, 456, 42, 456}},   // below the craft: 1000 / 150 truncated is 6 pixels
        {30000, -75, 80000, 0, 1, {39, -83, 40, -83}},   // no vertical limit
        {65500, 136, 0, 0, 1, {40, 450, 41, 450}},       // across the seam, 136 units to the right
        {100, -236, 0, 0, 1, {38, 450, 39, 450}},        // across the seam the other way
    };
    int n = 0;
    for (const Case& c : cases) {
        active_count = 0;
        player.x = c.craft_x;
        awake(c.dx, c.dy, c.hit);
        headless_clear_records();
        draw_radar();
        std::vector<Line> dashes = lines_in(RED[0], RED[1], RED[2]);
        if (c.shown) {
            ASSERT_EQ(dashes.size(), 1u) << "case " << n;
            EXPECT_TRUE(dashes[0] == c.dash) << "case " << n << ": " << dashes[0].x0 << "," << dashes[0].y0 << " "
                                             << dashes[0].x1 << "," << dashes[0].y1;
        } else {
            EXPECT_TRUE(dashes.empty()) << "case " << n;
        }
        n++;
    }
}

TEST_F(InstrumentFixture, RadarArrowPointsTowardsThePad) {
    struct Case {
        float craft_x, craft_y, pad_x, pad_y;
        std::vector<Line> arrow;
    } cases[] = {
        // Straight above: tip at (40, 420), base from (45, 450) to (35, 450).
        {1000, 5000, 1000, 9000, {{45, 450, 40, 420}, {35, 450, 40, 420}, {45, 450, 35, 450}}},
        // Straight below.
        {1000, 9500, 1000, 9000, {{35, 450, 40, 480}, {45, 450, 40, 480}, {35, 450, 45, 450}}},
        // To the right across the seam: 1536 units ahead, level.
        {65000, 9000, 1000, 9000, {{40, 455, 70, 450}, {40, 445, 70, 450}, {40, 455, 40, 445}}},
        // To the left.
        {3000, 9000, 1000, 9000, {{40, 445, 10, 450}, {40, 455, 10, 450}, {40, 445, 40, 455}}},
        // At the pad itself there is no direction, and no arrow.
        {1000, 9000, 1000, 9000, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        player.x = c.craft_x;
        player.y = c.craft_y;
        recharge_pad.x = c.pad_x;
        recharge_pad.y = c.pad_y;
        headless_clear_records();
        draw_radar();
        EXPECT_EQ(lines_in(GREEN[0], GREEN[1], GREEN[2]), c.arrow) << "case " << n;
        n++;
    }
}

TEST_F(InstrumentFixture, WorldStripColoursColumnsByTheirSleepersAndMarksTheCraft) {
    grid_count[0] = 1;
    grid_count[1] = 0;
    grid_count[30] = 64;
    grid_count[63] = 2;
    struct Case {
        float craft_x;
        float marker_x;
    } cases[] = {{0, 5}, {65535, 74}, {32768, 40}, {1000, 6}};
    for (const Case& c : cases) {
        player.x = c.craft_x;
        headless_clear_records();
        draw_world_strip();
        std::vector<Line> red = lines_in(RED[0], RED[1], RED[2]);
        std::vector<Line> green = lines_in(GREEN[0], GREEN[1], GREEN[2]);
        // Red dashes for the columns that hold sleepers, green for the empty ones, then the green marker.
        EXPECT_EQ(red, (std::vector<Line>{{5, 475, 6, 475}, {37, 475, 38, 475}, {73, 475, 74, 475}}));
        ASSERT_EQ(green.size(), 62u);
        EXPECT_TRUE(green[0] == (Line{6, 475, 7, 475}));
        EXPECT_TRUE(green.back() == (Line{c.marker_x, 472, c.marker_x, 478})) << "craft at " << c.craft_x;
    }
}

TEST_F(InstrumentFixture, AltimeterBarRisesToTheCraftsHeightUpTo10000) {
    struct Case {
        float height;
        float bar_top;
    } cases[] = {{800, 439}, {0, 475}, {5000, 250}, {10000, 25}, {10001, 25}, {250000, 25}, {123, 469}};
    for (const Case& c : cases) {
        player.y = c.height;
        headless_clear_records();
        draw_altimeter();
        EXPECT_EQ(lines_in(0, 145, 0), (std::vector<Line>{{633, 439, 637, 439}})) << c.height;
        EXPECT_EQ(lines_in(109, 0, 0), (std::vector<Line>{{635, 475, 635, c.bar_top}})) << c.height;
    }
}

TEST_F(InstrumentFixture, GameOverShowsFromStrengthZeroDown) {
    const int cases[][2] = {{0, 1}, {-5, 1}, {1, 0}, {1000, 0}};
    for (const auto& c : cases) {
        player.strength = c[0];
        frame();
        std::vector<Line> red = lines_in(RED[0], RED[1], RED[2]);
        EXPECT_EQ(red.size(), c[1] ? static_cast<size_t>(GAME_OVER_EDGES) : 0u) << "strength " << c[0];
        if (c[1]) {
            EXPECT_TRUE(red[0] == first_edge(GAME_OVER_K1, GAME_OVER_K1, GAME_OVER_E1, 0, 320, 240));
        }
    }
}

TEST_F(InstrumentFixture, LabelsStandUnderTheirReadouts) {
    struct Case {
        int red, green, blue, edges;
        const ModelVertex* points;
        const ModelEdge* lines;
        int x, y;
    } cases[] = {
        {145, 0, 0, POPULATION_LABEL_EDGES, POPULATION_LABEL_K1, POPULATION_LABEL_E1, 80, 60},
        {145, 145, 0, AMMO_LABEL_EDGES, AMMO_LABEL_K1, AMMO_LABEL_E1, 560, 60},
        {0, 0, 170, SHIELD_LABEL_EDGES, SHIELD_LABEL_K1, SHIELD_LABEL_E1, 320, 60},
    };
    frame();
    for (const Case& c : cases) {
        std::vector<Line> drawn = lines_in(c.red, c.green, c.blue);
        ASSERT_EQ(drawn.size(), static_cast<size_t>(c.edges));
        EXPECT_TRUE(drawn[0] == first_edge(c.points, c.points, c.lines, 0, c.x, c.y)) << c.x;
    }
}

TEST_F(InstrumentFixture, PullUpWarnsWhenTheGroundIsLessThan120StepsAway) {
    struct Case {
        float height, vy;
        int shown;
    } cases[] = {
        {1000, -10, 1},   // 1000 - 1200 < 0
        {1000, -8, 0},    // 1000 - 960 > 0
        {400, -10, 0},    // too low to warn
        {401, -10, 1},
        {2000, -30, 1},
        {2001, -30, 0},   // above 2000 only the descend prompt counts
    };
    logic_clock = 5;  // tint 224 + 1 + 4 * 5: (255, 182, 85)
    for (const Case& c : cases) {
        player.y = c.height;
        player.vy = c.vy;
        frame();
        const size_t n = lines_in(255, 182, 85).size();
        EXPECT_EQ(n, c.shown ? static_cast<size_t>(PULL_UP_EDGES) : 0u) << c.height << " " << c.vy;
    }
    // The tint flickers with the logic clock.
    player.y = 1000.0f;
    player.vy = -10.0f;
    logic_clock = 10;  // 224 + 2 + 4 * 3: (255, 109, 170)
    frame();
    EXPECT_EQ(lines_in(255, 109, 170).size(), static_cast<size_t>(PULL_UP_EDGES));
}

TEST_F(InstrumentFixture, DescendPromptShowsFor120FramesAfter300FramesHigh) {
    player.y = 5000.0f;
    std::vector<int> shown_frames;
    for (int f = 1; f <= 800; f++) {
        frame();
        if (descend_shown()) shown_frames.push_back(f);
    }
    std::vector<int> expected;
    for (int f = 301; f <= 420; f++) expected.push_back(f);
    for (int f = 721; f <= 800; f++) expected.push_back(f);
    EXPECT_EQ(shown_frames, expected);
}

TEST_F(InstrumentFixture, FramesAtOrBelow2000NeitherCountNorReset) {
    player.y = 3000.0f;
    for (int f = 0; f < 200; f++) frame();
    player.y = 2000.0f;
    for (int f = 0; f < 50; f++) frame();
    EXPECT_EQ(high_altitude_count, 200);
    player.y = 3000.0f;
    for (int f = 0; f < 100; f++) frame();
    EXPECT_FALSE(descend_shown());
    frame();
    EXPECT_TRUE(descend_shown());
    // Above 10000 it shows on every frame, also while its timer is not running.
    descend_prompt_timer = 0;
    player.y = 10001.0f;
    for (int f = 0; f < 5; f++) {
        frame();
        EXPECT_TRUE(descend_shown());
    }
    EXPECT_EQ(high_altitude_count, 0);
}

TEST_F(InstrumentFixture, DescendPromptPulsesBetweenItsKeyframesWithTheLogicClock) {
    player.y = 20000.0f;
    struct Case {
        int clock;
        float t;
    } cases[] = {{0, 1.0f}, {32, 1.0f}, {16, 0.0f}, {33 * 5 + 8, 0.5f}, {33 * 5 + 24, 0.5f}};
    for (const Case& c : cases) {
        logic_clock = c.clock;
        frame();
        std::vector<Line> red = lines_in(RED[0], RED[1], RED[2]);
        ASSERT_EQ(red.size(), static_cast<size_t>(DESCEND_EDGES));
        EXPECT_TRUE(red[0] == first_edge(DESCEND_K1, DESCEND_K2, DESCEND_E1, c.t, 320, 240)) << "clock " << c.clock;
    }
}

}  // namespace
