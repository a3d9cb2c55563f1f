// The vector font on screen: which glyph draws each cell, where its points go during a morph, and the cell grid.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "platform/headless/headless.h"

namespace {

constexpr int NONE = -1;  // no glyph drawn in a cell
constexpr int BLANK = BLANK_GLYPH;

int letter(char c) { return c - 'A'; }

struct Segment {
    float x0, y0, x1, y1;
};

// Appends the lines of glyph source in the cell at (x, y), its points moved by b towards glyph target's points.
void add_glyph(std::vector<Segment>& out, int x, int y, int source, int target, float b) {
    const Glyph& g = FONT_GLYPHS[source];
    const ModelVertex* to = FONT_GLYPHS[target].points;
    auto px = [&](int i) { return static_cast<float>(x) + (1 - b) * g.points[i].x + b * to[i].x; };
    auto py = [&](int i) { return static_cast<float>(y) - ((1 - b) * g.points[i].y + b * to[i].y); };
    for (int e = 0; e < g.edge_count; e++) {
        const ModelEdge& edge = g.edges[e];
        out.push_back({px(edge.from), py(edge.from), px(edge.to), py(edge.to)});
    }
}

// Expects exactly the expected lines, in order, all in one colour.
void expect_drawn(const std::vector<Segment>& expected, int red, int green, int blue) {
    ASSERT_EQ(headless_record_count(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); i++) {
        SCOPED_TRACE("line " + std::to_string(i));
        const DrawRecord* r = headless_record(static_cast<int>(i));
        ASSERT_EQ(r->type, PRIM_LINE);
        EXPECT_EQ(r->red, red);
        EXPECT_EQ(r->green, green);
        EXPECT_EQ(r->blue, blue);
        const float* c = headless_coords() + r->first;
        EXPECT_NEAR(c[0], expected[i].x0, 1e-4);
        EXPECT_NEAR(c[1], expected[i].y0, 1e-4);
        EXPECT_NEAR(c[2], expected[i].x1, 1e-4);
        EXPECT_NEAR(c[3], expected[i].y1, 1e-4);
    }
}

TEST(DrawText, LetterMorphKeepsItsLinesUpToHalfwayThenTakesTheNewOnes) {
    const float just_above_half = std::nextafter(0.5f, 1.0f);
    const struct {
        float t;
        int source, target;
        float blend;
    } cases[] = {
        {0.0f, letter('A'), letter('B'), 0.0f},
        {0.25f, letter('A'), letter('B'), 0.25f},
        {0.5f, letter('A'), letter('B'), 0.5f},
        {just_above_half, letter('B'), letter('A'), 1.0f - just_above_half},
        {1.0f, letter('B'), letter('A'), 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("t = " + std::to_string(c.t));
        headless_reset();
        draw_text(100, 200, 252, "A", "B", c.t);
        std::vector<Segment> expected;
        add_glyph(expected, 100, 200, c.source, c.target, c.blend);
        expect_drawn(expected, 255, 255, 0);
    }

    // The plain A's first line, 0-3, straight from the glyph table: y is the baseline, glyphs rise above it.
    headless_reset();
    draw_text(100, 200, 3, "A", "A", 0);
    const float* c = headless_coords() + headless_record(0)->first;
    EXPECT_FLOAT_EQ(c[0], 100.982f);
    EXPECT_FLOAT_EQ(c[1], 200 - 0.491f);
    EXPECT_FLOAT_EQ(c[2], 103.111f);
    EXPECT_FLOAT_EQ(c[3], 200 - 8.35f);
    EXPECT_EQ(headless_record(0)->blue, 255);
}

TEST(DrawText, BlanksCollapseAndGrowLettersAlongTheBaseline) {
    const struct {
        const char* from;
        const char* to;
        float t;
        int source, target;  // glyphs drawn, NONE for an empty cell
        float blend;
    } cases[] = {
        {"A", " ", 0.25f, letter('A'), BLANK, 0.25f},  // shrinks towards the baseline
        {"A", " ", 0.5f, letter('A'), BLANK, 0.5f},
        {"A", " ", 0.75f, NONE, 0, 0},                // past halfway the blank draws nothing
        {" ", "A", 0.25f, NONE, 0, 0},
        {" ", "A", 0.75f, letter('A'), BLANK, 0.25f},  // half formed out of the baseline
        {"_", "A", 0.0f, BLANK, letter('A'), 0.0f},    // underscore: the blank glyph's zero-length line
        {"A", "7", 0.25f, letter('A'), BLANK, 0.25f},  // characters without points of their own act as blanks
        {"A", "a", 0.25f, letter('A'), BLANK, 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.from + "\" -> \"" + c.to + "\" t = " + std::to_string(c.t));
        headless_reset();
        draw_text(40, 60, 31, c.from, c.to, c.t);
        std::vector<Segment> expected;
        if (c.source != NONE) add_glyph(expected, 40, 60, c.source, c.target, c.blend);
        expect_drawn(expected, 0, 255, 255);
    }
}

TEST(DrawText, EveryPositionTakesTwelvePixels) {
    struct Cell {
        int index, glyph;
    };
    const struct {
        const char* from;
        const char* to;
        std::vector<Cell> drawn;
    } cases[] = {
        {"AB CD", "AB CD", {{0, letter('A')}, {1, letter('B')}, {3, letter('C')}, {4, letter('D')}}},
        {"A1b.|Z_", "A1b.|Z_", {{0, letter('A')}, {5, letter('Z')}, {6, BLANK}}},
        {"", "", {}},
        {"", "ABC", {}},
        {"ABC", "A", {{0, letter('A')}}},  // a shorter target ends the drawing at its terminator
        {"A", "ABC", {{0, letter('A')}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.from + "\" / \"" + c.to + "\"");
        headless_reset();
        draw_text(10, 50, 252, c.from, c.to, 0);
        std::vector<Segment> expected;
        for (const Cell& cell : c.drawn) add_glyph(expected, 10 + 12 * cell.index, 50, cell.glyph, cell.glyph, 0);
        expect_drawn(expected, 255, 255, 0);
    }
}

TEST(DrawText, EveryGlyphIsDrawnAsTheTableGivesIt) {
    const char* all = "ABCDEFGHIJKLMNOPQRSTUVWXYZ_";
    headless_reset();
    draw_text(7, 300, 224, all, all, 0);
    std::vector<Segment> expected;
    for (int g = 0; g < GLYPH_COUNT; g++) add_glyph(expected, 7 + 12 * g, 300, g, g, 0);
    expect_drawn(expected, 255, 0, 0);
}

}  // namespace
