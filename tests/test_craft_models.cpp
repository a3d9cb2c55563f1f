// Checks of the craft, bomb, mother ship and recharge pad models: counts, colours, indices and boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "data/craft_models.h"
#include "data/ship_models.h"
#include "gfx/model.h"

namespace {

using Colour = std::tuple<int, int, int>;
using ColourCounts = std::map<Colour, int>;

const Colour BLACK{0, 0, 0};

// What the game relies on for one model.
struct ModelCase {
    // vertices and edges hold the header constants, and they are compared with the expected
    // counts, so a resized model fails here.
    std::string name;
    int vertices;  // the model's vertex count constant
    int edges;     // the model's edge count constant
    int expected_vertices;
    int expected_edges;
    std::vector<const ModelVertex*> keyframes;
    std::vector<const ModelEdge*> edge_lists;
    // Each map must equal its list's counts exactly, so an added colour or a missing one fails as
    // well as a changed count.
    std::vector<ColourCounts> colours;  // lines of each colour, one entry per edge list
    float left, top, right, bottom;     // box of the first keyframe
    // Optional: a keyframe whose points must all lie within max_height above its lowest point.
    const ModelVertex* flat_keyframe;
    // Read only when flat_keyframe is set.
    float max_height;
    // Optional: only the points of lines in this colour (in the first edge list) may differ
    // between the first two keyframes.
    const Colour* moving_colour;
};

// Used as the mother ship's moving_colour.
const Colour SHIP_EYE_ORANGE{252, 156, 56};

// Each count map sums to its model's edges. The craft has 23 + 6 + 6 = 35, the bomb 3 + 3 = 6 and
// the pad 12 + 1 + 1 + 5 = 19. Each ship list adds 11 and 10 to the six hull lines for 27.
std::vector<ModelCase> model_cases() {
    const ColourCounts craft_e1{{BLACK, 23}, {{252, 252, 0}, 6}, {{0, 252, 252}, 6}};
    const ColourCounts craft_e2{{BLACK, 23}, {{0, 252, 0}, 6}, {{252, 0, 0}, 6}};
    const ColourCounts bomb{{{0, 0, 255}, 3}, {{0, 155, 255}, 3}};
    const ColourCounts hull{{{0, 252, 192}, 2}, {{0, 192, 112}, 2}, {{0, 148, 56}, 2}};
    ColourCounts ship_e1 = hull;
    ship_e1[{255, 255, 0}] = 11;
    ship_e1[SHIP_EYE_ORANGE] = 10;
    ColourCounts ship_e2 = hull;
    ship_e2[BLACK] = 11;
    ship_e2[{252, 255, 156}] = 10;
    const ColourCounts pad{{{0, 252, 0}, 12}, {{252, 0, 0}, 1}, {{0, 144, 0}, 1}, {{252, 188, 0}, 5}};

    // The craft's third keyframe is held to 55 in height. The mother ship alone limits its moving
    // points. The pad has one keyframe and one list.
    return {
        {"craft", CRAFT_VERTICES, CRAFT_EDGES, 32, 35, {CRAFT_K1, CRAFT_K2, CRAFT_K3}, {CRAFT_E1, CRAFT_E2},
         {craft_e1, craft_e2}, -84.0f, 98.0f, 84.0f, -13.0f, CRAFT_K3, 55.0f, nullptr},
        {"bomb", BOMB_VERTICES, BOMB_EDGES, 5, 6, {BOMB_K1, BOMB_K2}, {BOMB_E1, BOMB_E2}, {bomb, bomb}, -8.0f, 13.0f,
         11.0f, 0.0f, nullptr, 0.0f, nullptr},
        {"mother ship", SHIP_VERTICES, SHIP_EDGES, 27, 27, {SHIP_K1, SHIP_K2}, {SHIP_E1, SHIP_E2},
         {ship_e1, ship_e2}, -840.399f, 1433.622f, 919.495f, -40.0f, nullptr, 0.0f, &SHIP_EYE_ORANGE},
        {"recharge pad", PAD_VERTICES, PAD_EDGES, 16, 19, {PAD_K1}, {PAD_E1}, {pad}, -59.0f, 38.0f, 74.0f, -35.0f,
         nullptr, 0.0f, nullptr},
    };
}

// Counts raw channel values as stored, without the & 255 that the drawing checks apply.
ColourCounts colour_counts(const ModelEdge* edges, int count) {
    ColourCounts counts;
    for (int i = 0; i < count; i++) counts[{edges[i].red, edges[i].green, edges[i].blue}]++;
    return counts;
}

}  // namespace

TEST(LineModels, CountsColoursIndicesAndBoxesMatchWhatTheGameUses) {
    for (const ModelCase& m : model_cases()) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(m.vertices, m.expected_vertices);
        EXPECT_EQ(m.edges, m.expected_edges);
        // Asserted so that colours[l] below stays in range for every edge list.
        ASSERT_EQ(m.colours.size(), m.edge_lists.size());

        for (size_t l = 0; l < m.edge_lists.size(); l++) {
            SCOPED_TRACE("edge list " + std::to_string(l + 1));
            const ModelEdge* list = m.edge_lists[l];
            EXPECT_EQ(colour_counts(list, m.edges), m.colours[l]);
            for (int i = 0; i < m.edges; i++) {
                EXPECT_GE(list[i].from, 0) << "edge " << i;
                EXPECT_LT(list[i].from, m.vertices) << "edge " << i;
                EXPECT_GE(list[i].to, 0) << "edge " << i;
                EXPECT_LT(list[i].to, m.vertices) << "edge " << i;
                EXPECT_NE(list[i].from, list[i].to) << "edge " << i << " has no length";
                // Every list draws the same point pairs, so any list fits any keyframe blend.
                EXPECT_EQ(list[i].from, m.edge_lists[0][i].from) << "edge " << i;
                EXPECT_EQ(list[i].to, m.edge_lists[0][i].to) << "edge " << i;
            }
        }

        // Seeded with 1, which none of the expected bounds equals, so an output that model_bounds
        // leaves unwritten fails the exact comparison.
        float left = 1, top = 1, right = 1, bottom = 1;
        model_bounds(m.vertices, m.keyframes[0], &left, &top, &right, &bottom);
        EXPECT_EQ(left, m.left);
        EXPECT_EQ(top, m.top);
        EXPECT_EQ(right, m.right);
        EXPECT_EQ(bottom, m.bottom);

        if (m.flat_keyframe) {
            // For the craft, every y of the third keyframe must lie between the lowest point,
            // itself 0 or more, and that point plus 55.
            float low = m.flat_keyframe[0].y, high = m.flat_keyframe[0].y;
            for (int i = 1; i < m.vertices; i++) {
                low = std::min(low, m.flat_keyframe[i].y);
                high = std::max(high, m.flat_keyframe[i].y);
            }
            EXPECT_LE(high - low, m.max_height);
            EXPECT_GE(low, 0.0f) << "the wreck must not reach below the ground line";
        }

        if (m.moving_colour) {
            ASSERT_GE(m.keyframes.size(), 2u);
            // Collects both ends of every line in the moving colour in the first list. Any other
            // point must stay put between the first two keyframes, and at least one point must
            // move.
            std::set<int> moving;
            for (int i = 0; i < m.edges; i++) {
                const ModelEdge& e = m.edge_lists[0][i];
                if (Colour{e.red, e.green, e.blue} == *m.moving_colour) {
                    moving.insert(e.from);
                    moving.insert(e.to);
                }
            }
            int moved = 0;
            for (int i = 0; i < m.vertices; i++) {
                const ModelVertex& a = m.keyframes[0][i];
                const ModelVertex& b = m.keyframes[1][i];
                const bool same = a.x == b.x && a.y == b.y;
                if (!same) moved++;
                if (!moving.count(i)) {
                    EXPECT_TRUE(same) << "point " << i << " moves between the keyframes";
                }
            }
            EXPECT_GT(moved, 0) << "the keyframes are identical";
        }
    }
}
