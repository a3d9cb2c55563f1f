// Checks of the instrument pictures and the rolling digit shapes: counts, extents, lines and keyframe rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/digit_models.h"
#include "data/instrument_models.h"
#include "gfx/model.h"

namespace {

// The smallest and largest x and y of a set of points.
struct Extent {
    float min_x, max_x, min_y, max_y;
};

Extent extent_of(const ModelVertex* points, int first, int count) {
    Extent e{points[first].x, points[first].x, points[first].y, points[first].y};
    for (int i = first; i < first + count; ++i) {
        e.min_x = std::min(e.min_x, points[i].x);
        e.max_x = std::max(e.max_x, points[i].x);
        e.min_y = std::min(e.min_y, points[i].y);
        e.max_y = std::max(e.max_y, points[i].y);
    }
    return e;
}

Extent merged(Extent a, Extent b) {
    return {std::min(a.min_x, b.min_x), std::max(a.max_x, b.max_x), std::min(a.min_y, b.min_y),
            std::max(a.max_y, b.max_y)};
}

// How many lines end at each point.
std::vector<int> line_ends_per_point(const ModelEdge* edges, int edge_count, int vertex_count) {
    std::vector<int> ends(static_cast<size_t>(vertex_count), 0);
    for (int i = 0; i < edge_count; ++i) {
        if (edges[i].from >= 0 && edges[i].from < vertex_count) ++ends[static_cast<size_t>(edges[i].from)];
        if (edges[i].to >= 0 && edges[i].to < vertex_count) ++ends[static_cast<size_t>(edges[i].to)];
    }
    return ends;
}

// Every line joins two points of the model, and is not drawn from a point to a point on the same spot.
void expect_lines_within(const ModelEdge* edges, int edge_count, const ModelVertex* points, int vertex_count) {
    for (int i = 0; i < edge_count; ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        ASSERT_GE(edges[i].from, 0);
        ASSERT_LT(edges[i].from, vertex_count);
        ASSERT_GE(edges[i].to, 0);
        ASSERT_LT(edges[i].to, vertex_count);
        const ModelVertex& a = points[edges[i].from];
        const ModelVertex& b = points[edges[i].to];
        EXPECT_FALSE(a.x == b.x && a.y == b.y) << "a line of no length";
    }
}

constexpr float TOLERANCE = 0.05f;

// One instrument picture: its counts, keyframes, lines and the extent of its points over all keyframes.
struct PictureCase {
    const char* name;
    int vertices, edges;
    int expected_vertices, expected_edges;
    std::vector<const ModelVertex*> keyframes;
    const ModelEdge* lines;
    Extent extent;
};

std::vector<PictureCase> pictures() {
    return {
        {"game over", GAME_OVER_VERTICES, GAME_OVER_EDGES, 56, 56, {GAME_OVER_K1}, GAME_OVER_E1,
         {-162.3f, 164.7f, -123.1f, 112.3f}},
        {"descend", DESCEND_VERTICES, DESCEND_EDGES, 27, 24, {DESCEND_K1, DESCEND_K2}, DESCEND_E1,
         {-73.0f, 88.0f, -60.0f, 89.0f}},
        {"pull up", PULL_UP_VERTICES, PULL_UP_EDGES, 29, 23, {PULL_UP_K1}, PULL_UP_E1, {-39.0f, 48.0f, -17.0f, 75.0f}},
        {"population label", POPULATION_LABEL_VERTICES, POPULATION_LABEL_EDGES, 38, 34, {POPULATION_LABEL_K1},
         POPULATION_LABEL_E1, {-41.2f, 47.6f, -6.9f, 10.6f}},
        {"ammo label", AMMO_LABEL_VERTICES, AMMO_LABEL_EDGES, 19, 17, {AMMO_LABEL_K1}, AMMO_LABEL_E1,
         {-30.3f, 22.2f, -6.4f, 13.4f}},
        {"shield label", SHIELD_LABEL_VERTICES, SHIELD_LABEL_EDGES, 22, 17, {SHIELD_LABEL_K1}, SHIELD_LABEL_E1,
         {-27.6f, 31.0f, -7.7f, 11.6f}},
    };
}

// Each picture has its fixed counts, lines only between its own points, no point left out of every line, and
// points spanning exactly the picture's extent over all its keyframes.
TEST(InstrumentModels, HoldTheirCountsLinesAndExtents) {
    for (const PictureCase& p : pictures()) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.vertices, p.expected_vertices);
        EXPECT_EQ(p.edges, p.expected_edges);

        Extent all = extent_of(p.keyframes.front(), 0, p.vertices);
        for (size_t k = 0; k < p.keyframes.size(); ++k) {
            SCOPED_TRACE("K" + std::to_string(k + 1));
            expect_lines_within(p.lines, p.edges, p.keyframes[k], p.vertices);
            all = merged(all, extent_of(p.keyframes[k], 0, p.vertices));
        }
        const std::vector<int> ends = line_ends_per_point(p.lines, p.edges, p.vertices);
        for (int i = 0; i < p.vertices; ++i) EXPECT_GT(ends[static_cast<size_t>(i)], 0) << "point " << i << " unused";

        EXPECT_NEAR(all.min_x, p.extent.min_x, TOLERANCE);
        EXPECT_NEAR(all.max_x, p.extent.max_x, TOLERANCE);
        EXPECT_NEAR(all.min_y, p.extent.min_y, TOLERANCE);
        EXPECT_NEAR(all.max_y, p.extent.max_y, TOLERANCE);
    }
}

// The game-over sign's letters are outlines closed on themselves: every point starts one line and ends one.
TEST(InstrumentModels, GameOverLettersAreClosedOutlines) {
    std::vector<int> starts(GAME_OVER_VERTICES, 0), finishes(GAME_OVER_VERTICES, 0);
    for (const ModelEdge& e : GAME_OVER_E1) {
        ASSERT_GE(e.from, 0);
        ASSERT_LT(e.from, GAME_OVER_VERTICES);
        ASSERT_GE(e.to, 0);
        ASSERT_LT(e.to, GAME_OVER_VERTICES);
        ++starts[static_cast<size_t>(e.from)];
        ++finishes[static_cast<size_t>(e.to)];
    }
    for (int i = 0; i < GAME_OVER_VERTICES; ++i) {
        EXPECT_EQ(starts[static_cast<size_t>(i)], 1) << "point " << i;
        EXPECT_EQ(finishes[static_cast<size_t>(i)], 1) << "point " << i;
    }
}

constexpr int ARROW_POINTS = 7;  // points 0..6 of the descend prompt are the arrow

// Where the descend prompt's arrow lies in one keyframe: its point, its head and its shaft.
struct ArrowCase {
    const char* name;
    const ModelVertex* keyframe;
    float point_y, head_left, head_right, shaft_left, shaft_right;
};

// The arrow's head is as wide as the whole arrow; its shaft is made of the points above the head's corners.
TEST(InstrumentModels, DescendArrowNarrowsAndLengthensBetweenKeyframes) {
    const ArrowCase cases[] = {
        {"K1", DESCEND_K1, -58.0f, -47.0f, 40.0f, -14.0f, 15.0f},
        {"K2", DESCEND_K2, -60.0f, -30.0f, 30.0f, -7.0f, 10.0f},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Extent arrow = extent_of(c.keyframe, 0, ARROW_POINTS);
        EXPECT_NEAR(arrow.min_y, c.point_y, TOLERANCE);
        EXPECT_NEAR(arrow.min_x, c.head_left, TOLERANCE);
        EXPECT_NEAR(arrow.max_x, c.head_right, TOLERANCE);

        float head_corner_y = arrow.max_y;
        for (int i = 0; i < ARROW_POINTS; ++i)
            if (c.keyframe[i].x == arrow.min_x || c.keyframe[i].x == arrow.max_x)
                head_corner_y = std::min(head_corner_y, c.keyframe[i].y);
        float shaft_left = arrow.max_x, shaft_right = arrow.min_x;
        for (int i = 0; i < ARROW_POINTS; ++i) {
            if (c.keyframe[i].y <= head_corner_y) continue;
            shaft_left = std::min(shaft_left, c.keyframe[i].x);
            shaft_right = std::max(shaft_right, c.keyframe[i].x);
        }
        EXPECT_NEAR(shaft_left, c.shaft_left, TOLERANCE);
        EXPECT_NEAR(shaft_right, c.shaft_right, TOLERANCE);
    }
}

// The letters of DORUD, as point ranges after the arrow.
struct LetterRange {
    const char* name;
    int first, count;
};
constexpr LetterRange DORUD_LETTERS[] = {{"D", 7, 3}, {"O", 10, 4}, {"R", 14, 6}, {"U", 20, 4}, {"D", 24, 3}};

// Between the keyframes every letter point keeps its x; in the second the letters are squashed: their tops
// drop to between 72.9 and 79.6 and their bottoms rise a little.
TEST(InstrumentModels, DescendLettersSquashInPlace) {
    int letter_points = 0;
    for (const LetterRange& l : DORUD_LETTERS) letter_points += l.count;
    EXPECT_EQ(ARROW_POINTS + letter_points, DESCEND_VERTICES);

    const Extent k1_letters = extent_of(DESCEND_K1, ARROW_POINTS, DESCEND_VERTICES - ARROW_POINTS);
    const Extent k2_letters = extent_of(DESCEND_K2, ARROW_POINTS, DESCEND_VERTICES - ARROW_POINTS);
    EXPECT_NEAR(k1_letters.max_y, 89.0f, TOLERANCE);
    EXPECT_NEAR(k2_letters.max_y, 79.6f, TOLERANCE);

    float lowest_k2_top = k2_letters.max_y;
    for (const LetterRange& l : DORUD_LETTERS) {
        SCOPED_TRACE(std::string(l.name) + " from point " + std::to_string(l.first));
        for (int i = l.first; i < l.first + l.count; ++i) EXPECT_EQ(DESCEND_K1[i].x, DESCEND_K2[i].x) << "point " << i;
        const Extent k1 = extent_of(DESCEND_K1, l.first, l.count);
        const Extent k2 = extent_of(DESCEND_K2, l.first, l.count);
        EXPECT_GE(k2.max_y, 72.9f - TOLERANCE);
        EXPECT_LE(k2.max_y, 79.6f + TOLERANCE);
        EXPECT_GT(k2.min_y, k1.min_y);
        EXPECT_LT(k2.min_y, k1.min_y + 5.0f);
        EXPECT_LT(k2.max_y - k2.min_y, k1.max_y - k1.min_y);
        lowest_k2_top = std::min(lowest_k2_top, k2.max_y);
    }
    EXPECT_NEAR(lowest_k2_top, 72.9f, TOLERANCE);
}

// Ten digits of eight points, with their fixed numbers of lines, every line between two of the eight points,
// each figure about 32 wide and 44 high around its origin.
TEST(DigitModels, HoldTheirCountsLinesAndSize) {
    const int expected_lines[10] = {8, 8, 8, 8, 8, 8, 7, 8, 6, 7};
    EXPECT_EQ(DIGIT_VERTICES, 8);
    for (int d = 0; d < 10; ++d) {
        SCOPED_TRACE("digit " + std::to_string(d));
        EXPECT_EQ(DIGIT_EDGE_COUNT[d], expected_lines[d]);
        ASSERT_NE(DIGIT_EDGES[d], nullptr);
        expect_lines_within(DIGIT_EDGES[d], DIGIT_EDGE_COUNT[d], DIGIT_POINTS[d], DIGIT_VERTICES);
        for (int i = 0; i < DIGIT_EDGE_COUNT[d]; ++i) {
            EXPECT_EQ(DIGIT_EDGES[d][i].red, 0) << "line " << i;
            EXPECT_EQ(DIGIT_EDGES[d][i].green, 0) << "line " << i;
            EXPECT_EQ(DIGIT_EDGES[d][i].blue, 0) << "line " << i;
        }
        const Extent e = extent_of(DIGIT_POINTS[d], 0, DIGIT_VERTICES);
        EXPECT_GE(e.min_x, -16.0f - TOLERANCE);
        EXPECT_LE(e.max_x, 15.0f + TOLERANCE);
        EXPECT_GE(e.min_y, -20.0f - TOLERANCE);
        EXPECT_LE(e.max_y, 24.0f + TOLERANCE);
        EXPECT_GE(e.max_x - e.min_x, 16.0f) << "too narrow to read";
        EXPECT_GT(e.max_y - e.min_y, 40.0f) << "too short to read";
    }
}

// Digit 0 spans x -16..15 and y -20..24; the read-outs take their box from it.
TEST(DigitModels, DigitZeroGivesTheReadoutBox) {
    float left = 1.0f, top = 1.0f, right = 1.0f, bottom = 1.0f;
    model_bounds(DIGIT_VERTICES, DIGIT_POINTS[0], &left, &top, &right, &bottom);
    EXPECT_EQ(left, -16.0f);
    EXPECT_EQ(top, 24.0f);
    EXPECT_EQ(right, 15.0f);
    EXPECT_EQ(bottom, -20.0f);
}

}  // namespace
