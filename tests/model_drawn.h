// A test check shared by the world kinds' tests: the last drawing was a given model, blended and placed.
#pragma once

#include <gtest/gtest.h>

#include "gfx/model.h"
#include "platform/headless/headless.h"

// Checks that the recorded lines are the model blended from a to b by t at (x, y), mirrored or not, in the
// edges' own colours.
inline void expect_drawn(int x, int y, int edge_count, const ModelVertex* a, const ModelVertex* b,
                         const ModelEdge* edges, float t, bool mirrored = false) {
    ASSERT_EQ(headless_record_count(), edge_count);
    const float side = mirrored ? -1.0f : 1.0f;
    for (int i = 0; i < edge_count; i++) {
        const DrawRecord* r = headless_record(i);
        const float* l = headless_coords() + r->first;
        const ModelEdge& e = edges[i];
        EXPECT_EQ(r->red, e.red & 255) << "edge " << i;
        EXPECT_EQ(r->green, e.green & 255) << "edge " << i;
        EXPECT_EQ(r->blue, e.blue & 255) << "edge " << i;
        const int ends[2] = {e.from, e.to};
        for (int k = 0; k < 2; k++) {
            const ModelVertex& p = a[ends[k]];
            const ModelVertex& q = b[ends[k]];
            EXPECT_NEAR(l[2 * k], static_cast<float>(x) + side * ((1 - t) * p.x + t * q.x), 1e-3) << "edge " << i;
            EXPECT_NEAR(l[2 * k + 1], static_cast<float>(y) - ((1 - t) * p.y + t * q.y), 1e-3) << "edge " << i;
        }
    }
}
