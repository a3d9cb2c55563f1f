// Checks of the ground population's line models: counts, colours, shared lines and the first pose's box.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "data/ground_models.h"
#include "gfx/model.h"

namespace {

using Colour = std::tuple<int, int, int>;

// One edge list of a model and how many of its lines each colour must have.
struct EdgeListCase {
    const ModelEdge* edges;
    std::map<Colour, int> colours;
};

// What a ground model must hold: its counts, its keyframes and edge lists, and its first pose's box.
struct ModelCase {
    const char* name;
    int vertices;
    int edges;
    int expected_vertices;
    int expected_edges;
    std::vector<const ModelVertex*> keyframes;
    std::vector<EdgeListCase> lists;
    float left, top, right, bottom;
};

const Colour BLACK{0, 0, 0};

std::map<Colour, int> colour_counts(const ModelEdge* edges, int count) {
    std::map<Colour, int> counts;
    for (int i = 0; i < count; ++i) ++counts[Colour{edges[i].red, edges[i].green, edges[i].blue}];
    return counts;
}

std::vector<ModelCase> ground_models() {
    return {
        {"human", HUMAN_VERTICES, HUMAN_EDGES, 23, 22,
         {HUMAN_K1, HUMAN_K2, HUMAN_K3, HUMAN_K4, HUMAN_K5, HUMAN_K6},
         {{HUMAN_E1, {{BLACK, 22}}},
          {HUMAN_E2, {{BLACK, 22}}},
          {HUMAN_E3, {{BLACK, 22}}},
          {HUMAN_E4, {{BLACK, 22}}},
          {HUMAN_E5, {{BLACK, 22}}},
          {HUMAN_E6, {{BLACK, 22}}}},
         -3.684f, 39.47f, 19.998f, 0.0f},
        {"glider", GLIDER_VERTICES, GLIDER_EDGES, 20, 18,
         {GLIDER_K1, GLIDER_K2, GLIDER_K3},
         {{GLIDER_E1, {{BLACK, 18}}}, {GLIDER_E2, {{BLACK, 18}}}, {GLIDER_E3, {{BLACK, 18}}}},
         -34.966f, 37.85f, 30.641f, 0.0f},
        {"tree", TREE_VERTICES, TREE_EDGES, 16, 21,
         {TREE_K1, TREE_K2, TREE_K3},
         {{TREE_E1, {{Colour{160, 104, 0}, 11}, {Colour{44, 180, 0}, 6}, {Colour{172, 116, 0}, 2}, {Colour{44, 152, 0}, 2}}},
          {TREE_E2, {{BLACK, 21}}},
          {TREE_E3, {{BLACK, 21}}}},
         -79.0f, 180.0f, 62.0f, -1.0f},
        {"fir tree", FIR_VERTICES, FIR_EDGES, 25, 22,
         {FIR_K1, FIR_K2, FIR_K3},
         {{FIR_E1, {{Colour{0, 124, 0}, 9}, {Colour{0, 160, 0}, 6}, {Colour{176, 104, 0}, 2}, {Colour{56, 220, 0}, 5}}},
          {FIR_E2, {{Colour{0, 124, 0}, 9}, {Colour{0, 160, 0}, 6}, {Colour{176, 104, 0}, 2}, {Colour{56, 220, 0}, 5}}},
          {FIR_E3, {{Colour{0, 124, 0}, 9}, {Colour{0, 160, 0}, 6}, {Colour{176, 104, 0}, 2}, {Colour{56, 220, 0}, 5}}}},
         -113.624f, 290.373f, 107.312f, -6.312f},
        {"building", BUILDING_VERTICES, BUILDING_EDGES, 10, 7,
         {BUILDING_K1, BUILDING_K2, BUILDING_K3, BUILDING_K4},
         {{BUILDING_E1, {{BLACK, 4}, {Colour{124, 188, 248}, 3}}},
          {BUILDING_E2, {{BLACK, 7}}},
          {BUILDING_E3, {{BLACK, 7}}},
          {BUILDING_E4, {{BLACK, 7}}}},
         -74.437f, 402.426f, 160.505f, -4.652f},
    };
}

bool same_pose(const ModelVertex* a, const ModelVertex* b, int count) {
    for (int i = 0; i < count; ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
}

// Every model has its fixed counts and colours, lines only between its own points, the same point pairs in
// every edge list (so any list can be drawn on any pair of keyframes), poses that differ from one another,
// and its first pose gives the fixed box.
TEST(GroundModels, HoldTheirFixedCountsColoursLinesAndFirstPoseBox) {
    for (const ModelCase& m : ground_models()) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(m.vertices, m.expected_vertices);
        EXPECT_EQ(m.edges, m.expected_edges);

        const ModelEdge* first = m.lists.front().edges;
        for (size_t list = 0; list < m.lists.size(); ++list) {
            SCOPED_TRACE("edge list E" + std::to_string(list + 1));
            const ModelEdge* edges = m.lists[list].edges;
            EXPECT_EQ(colour_counts(edges, m.edges), m.lists[list].colours);
            for (int i = 0; i < m.edges; ++i) {
                EXPECT_GE(edges[i].from, 0) << "line " << i;
                EXPECT_LT(edges[i].from, m.vertices) << "line " << i;
                EXPECT_GE(edges[i].to, 0) << "line " << i;
                EXPECT_LT(edges[i].to, m.vertices) << "line " << i;
                EXPECT_NE(edges[i].from, edges[i].to) << "line " << i;
                EXPECT_EQ(edges[i].from, first[i].from) << "line " << i;
                EXPECT_EQ(edges[i].to, first[i].to) << "line " << i;
            }
        }

        for (size_t a = 0; a < m.keyframes.size(); ++a)
            for (size_t b = a + 1; b < m.keyframes.size(); ++b)
                EXPECT_FALSE(same_pose(m.keyframes[a], m.keyframes[b], m.vertices))
                    << "K" << a + 1 << " and K" << b + 1 << " are the same pose";

        float left = 1.0f, top = 1.0f, right = 1.0f, bottom = 1.0f;
        model_bounds(m.vertices, m.keyframes.front(), &left, &top, &right, &bottom);
        EXPECT_EQ(left, m.left);
        EXPECT_EQ(top, m.top);
        EXPECT_EQ(right, m.right);
        EXPECT_EQ(bottom, m.bottom);
    }
}

}  // namespace
