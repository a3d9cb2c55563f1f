// Checks of the title screen's line models: counts, colour groups, point indices and where each lands on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/title_models.h"

namespace {

struct ColourCount {
    int red;
    int green;
    int blue;
    int lines;
};

// The screen box a model covers when drawn at (x, y): screen x = x + vx, screen y = y - vy.
struct ScreenBox {
    float left;
    float top;
    float right;
    float bottom;
};

struct ModelCase {
    const char* name;
    int vertex_count;  // the header's counts
    int edge_count;
    int wanted_vertices;  // the counts the screen asks for
    int wanted_edges;
    std::vector<const ModelVertex*> keyframes;
    std::vector<const ModelEdge*> edge_lists;
    std::vector<ColourCount> colours;  // every edge list holds exactly these, and no other colour
    int x;
    int y;
    bool fixed_box;  // whether the drawn box is fixed; the dove flies, so only its size is
    ScreenBox box;
};

const std::vector<ModelCase>& model_cases() {
    static const std::vector<ModelCase> cases = {
        {"title lettering", TITLE_LOGO_VERTICES, TITLE_LOGO_EDGES, 80, 80, {TITLE_LOGO_K1}, {TITLE_LOGO_E1},
         {{0, 36, 255, 80}}, 0, 0, true, {2, 10, 640, 143}},
        {"start prompt", START_LOGO_VERTICES, START_LOGO_EDGES, 98, 98, {START_LOGO_K1}, {START_LOGO_E1},
         {{0, 0, 255, 98}}, 320, 240, true, {172, 188, 483, 327}},
        {"skyline", SKYLINE_VERTICES, SKYLINE_EDGES, 46, 38, {SKYLINE_K1}, {SKYLINE_E1},
         {{255, 0, 0, 35}, {0, 0, 244, 3}}, 20, 460, true, {22, 345, 575, 457}},
        {"dove", DOVE_VERTICES, DOVE_EDGES, 29, 27, {DOVE_K1, DOVE_K2, DOVE_K3}, {DOVE_E1, DOVE_E2, DOVE_E3},
         {{208, 228, 244, 17}, {252, 252, 0, 7}, {0, 188, 8, 3}}, 0, 0, false, {}},
    };
    return cases;
}

ScreenBox screen_box(const ModelVertex* points, int count, int x, int y) {
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    ScreenBox b = {fx + points[0].x, fy - points[0].y, fx + points[0].x, fy - points[0].y};
    for (int i = 1; i < count; i++) {
        b.left = std::min(b.left, fx + points[i].x);
        b.right = std::max(b.right, fx + points[i].x);
        b.top = std::min(b.top, fy - points[i].y);
        b.bottom = std::max(b.bottom, fy - points[i].y);
    }
    return b;
}

bool same_edge(const ModelEdge& a, const ModelEdge& b) {
    return a.from == b.from && a.to == b.to && a.red == b.red && a.green == b.green && a.blue == b.blue;
}

}  // namespace

TEST(TitleModels, CountsMatchTheScreen) {
    for (const ModelCase& m : model_cases()) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(m.vertex_count, m.wanted_vertices);
        EXPECT_EQ(m.edge_count, m.wanted_edges);
        for (const ModelVertex* k : m.keyframes) EXPECT_NE(k, nullptr);
        for (const ModelEdge* e : m.edge_lists) EXPECT_NE(e, nullptr);
    }
}

TEST(TitleModels, EveryLineJoinsTwoDistinctPointsAndEveryPointIsDrawn) {
    for (const ModelCase& m : model_cases()) {
        SCOPED_TRACE(m.name);
        for (const ModelEdge* edges : m.edge_lists) {
            std::vector<int> used(m.vertex_count, 0);
            for (int i = 0; i < m.edge_count; i++) {
                SCOPED_TRACE(i);
                ASSERT_GE(edges[i].from, 0);
                ASSERT_LT(edges[i].from, m.vertex_count);
                ASSERT_GE(edges[i].to, 0);
                ASSERT_LT(edges[i].to, m.vertex_count);
                EXPECT_NE(edges[i].from, edges[i].to);
                used[edges[i].from] = used[edges[i].to] = 1;
            }
            for (int k = 0; k < m.vertex_count; k++) EXPECT_TRUE(used[k]) << "point " << k << " is in no line";
        }
    }
}

TEST(TitleModels, ColourGroupsHaveTheirLineCounts) {
    for (const ModelCase& m : model_cases()) {
        SCOPED_TRACE(m.name);
        for (const ModelEdge* edges : m.edge_lists) {
            int matched = 0;
            for (const ColourCount& c : m.colours) {
                int n = 0;
                for (int i = 0; i < m.edge_count; i++)
                    if (edges[i].red == c.red && edges[i].green == c.green && edges[i].blue == c.blue) n++;
                EXPECT_EQ(n, c.lines) << "colour " << c.red << "," << c.green << "," << c.blue;
                matched += n;
            }
            EXPECT_EQ(matched, m.edge_count) << "some lines have a colour of no group";
        }
    }
}

TEST(TitleModels, DrawnBoxesLandWhereTheScreenNeedsThem) {
    for (const ModelCase& m : model_cases()) {
        if (!m.fixed_box) continue;
        SCOPED_TRACE(m.name);
        const ScreenBox b = screen_box(m.keyframes[0], m.vertex_count, m.x, m.y);
        EXPECT_NEAR(b.left, m.box.left, 0.5f);
        EXPECT_NEAR(b.top, m.box.top, 0.5f);
        EXPECT_NEAR(b.right, m.box.right, 0.5f);
        EXPECT_NEAR(b.bottom, m.box.bottom, 0.5f);
    }
}

TEST(TitleModels, DoveIsAboutItsSizeAroundItsOriginAndBeatsItsWing) {
    const ModelVertex* poses[3] = {DOVE_K1, DOVE_K2, DOVE_K3};
    for (int k = 0; k < DOVE_EDGES; k++) {
        EXPECT_TRUE(same_edge(DOVE_E1[k], DOVE_E2[k])) << "line " << k;
        EXPECT_TRUE(same_edge(DOVE_E1[k], DOVE_E3[k])) << "line " << k;
    }

    const ScreenBox raised = screen_box(DOVE_K1, DOVE_VERTICES, 0, 0);
    EXPECT_NEAR(raised.right - raised.left, 76.0f, 4.0f);
    EXPECT_NEAR(raised.bottom - raised.top, 44.0f, 4.0f);
    EXPECT_LT(raised.left, 0.0f);
    EXPECT_GT(raised.right, 0.0f);
    EXPECT_LT(raised.top, 0.0f);
    EXPECT_GT(raised.bottom, 0.0f);

    // Facing right: the beak (the rightmost yellow point) lies on the +x side.
    float beak_x = -1000.0f;
    for (int k = 0; k < DOVE_EDGES; k++) {
        if (DOVE_E1[k].blue != 0 || DOVE_E1[k].red != 252) continue;
        beak_x = std::max({beak_x, DOVE_K1[DOVE_E1[k].from].x, DOVE_K1[DOVE_E1[k].to].x});
    }
    EXPECT_GT(beak_x, 20.0f);

    // Raised, level, lowered: the highest point sinks and the lowest point drops from pose to pose. Between
    // neighbouring poses a point moves at most a wing's sweep; one numbered differently would jump across the body.
    for (int p = 0; p < 2; p++) {
        SCOPED_TRACE(p);
        const ScreenBox a = screen_box(poses[p], DOVE_VERTICES, 0, 0);
        const ScreenBox b = screen_box(poses[p + 1], DOVE_VERTICES, 0, 0);
        EXPECT_LT(a.top, b.top);
        EXPECT_LE(a.bottom, b.bottom);
        for (int i = 0; i < DOVE_VERTICES; i++) {
            const float dx = poses[p + 1][i].x - poses[p][i].x;
            const float dy = poses[p + 1][i].y - poses[p][i].y;
            EXPECT_LT(dx * dx + dy * dy, 48.0f * 48.0f) << "point " << i;
        }
    }
}
