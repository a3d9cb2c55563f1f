// The line-model primitives' exact output: blend, mirror, colours, packed colours and bounds.
#include <gtest/gtest.h>

#include "gfx/model.h"
#include "platform/headless/headless.h"

namespace {

const ModelVertex KEY_A[] = {{0, 0}, {10, 0}, {10, 20}};
const ModelVertex KEY_B[] = {{4, 8}, {20, 0}, {-10, 20}};
// The first edge's colour values above 255 check that only the low eight bits reach the record:
// 256 becomes 0 and 300 becomes 44. The third edge joins vertex 2 to itself.
const ModelEdge EDGES[] = {{0, 1, 256, 300, 7}, {1, 2, 1, 2, 3}, {2, 2, 9, 9, 9}};

// The recorded line number i as (x0, y0, x1, y1).
void line(int i, float out[4]) {
    // ASSERT inside a void helper only returns from the helper, so a missing or non-line record
    // fails the test but leaves out[] unwritten.
    const DrawRecord* r = headless_record(i);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->type, PRIM_LINE);
    for (int k = 0; k < 4; k++) out[k] = headless_coords()[r->first + k];
}

TEST(ModelPrimitives, BlendsMirrorsAndColoursEachEdgeInOrder) {
    headless_reset();
    // At t 0.25 the first edge starts at x 101 and y 198. Its end is vertex 1, blended to 0.75 *
    // 10 + 0.25 * 20 = 12.5, which gives 112.5, and its y of 0 gives 200.
    draw_model(100, 200, 3, 3, KEY_A, KEY_B, EDGES, 0.25f);
    ASSERT_EQ(headless_record_count(), 3);
    float l[4];
    line(0, l);
    EXPECT_FLOAT_EQ(l[0], 101);   // 0.75 * 0 + 0.25 * 4
    EXPECT_FLOAT_EQ(l[1], 198);   // y goes down: 200 - 2
    EXPECT_FLOAT_EQ(l[2], 112.5f);
    EXPECT_FLOAT_EQ(l[3], 200);
    EXPECT_EQ(headless_record(0)->red, 0);     // 256 -> 0
    EXPECT_EQ(headless_record(0)->green, 44);  // 300 -> 44
    line(2, l);                                // a zero-length edge still draws
    EXPECT_FLOAT_EQ(l[0], l[2]);

    headless_clear_records();
    // Mirrored, the same offsets are subtracted from x: 100 - 1 = 99 and 100 - 12.5 = 87.5. The
    // fourth argument 1 draws only the first edge.
    draw_model_mirrored(100, 200, 3, 1, KEY_A, KEY_B, EDGES, 0.25f);
    line(0, l);
    EXPECT_FLOAT_EQ(l[0], 99);
    EXPECT_FLOAT_EQ(l[2], 87.5f);

    headless_clear_records();
    // An edge count of zero or below draws nothing.
    draw_model(0, 0, 3, 0, KEY_A, KEY_B, EDGES, 0.5f);
    draw_model(0, 0, 3, -2, KEY_A, KEY_B, EDGES, 0.5f);
    EXPECT_EQ(headless_record_count(), 0);

    headless_clear_records();
    draw_model(0, 0, 3, 1, KEY_A, KEY_A, EDGES + 1, 0.7f);  // the same keyframe twice is still
    line(0, l);
    // The edge from vertex 1 to vertex 2 with both keyframes equal ignores t 0.7: x 10, and y 0 -
    // 20 = -20.
    EXPECT_FLOAT_EQ(l[0], 10);
    EXPECT_FLOAT_EQ(l[3], -20);
}

TEST(ModelPrimitives, PackedColoursGiveTheRightLevels) {
    struct Case { int packed, red, green, blue; } cases[] = {
        {224, 255, 0, 0}, {56, 36, 218, 0}, {128, 145, 0, 0}, {144, 145, 145, 0}, {2, 0, 0, 170},
        {3, 0, 0, 255}, {252, 255, 255, 0}, {240, 255, 145, 0}, {31, 0, 255, 255}, {0, 0, 0, 0}};
    for (auto c : cases) {
        headless_reset();
        // Two edges at t 0 are drawn; every record must carry the same three levels.
        draw_model_packed_colour(0, 0, 3, 2, KEY_A, KEY_B, EDGES, 0, c.packed);
        ASSERT_EQ(headless_record_count(), 2);
        for (int i = 0; i < 2; i++) {
            EXPECT_EQ(headless_record(i)->red, c.red) << c.packed;
            EXPECT_EQ(headless_record(i)->green, c.green) << c.packed;
            EXPECT_EQ(headless_record(i)->blue, c.blue) << c.packed;
        }
    }
}

TEST(ModelPrimitives, BoundsStartAtTheOrigin) {
    // The outputs start at 1 so the test can see that each one is overwritten.
    float left = 1, top = 1, right = 1, bottom = 1;
    const ModelVertex positive[] = {{3, 4}, {5, 9}};
    model_bounds(2, positive, &left, &top, &right, &bottom);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(bottom, 0);
    EXPECT_EQ(right, 5);
    EXPECT_EQ(top, 9);
    // A vertex count of zero leaves all four bounds at the origin.
    model_bounds(0, positive, &left, &top, &right, &bottom);
    EXPECT_EQ(left + top + right + bottom, 0);
    model_bounds(3, KEY_B, &left, &top, &right, &bottom);
    EXPECT_EQ(left, -10);
    EXPECT_EQ(right, 20);
    EXPECT_EQ(top, 20);
}

}  // namespace
