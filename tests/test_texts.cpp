// Checks of the compiled-in text data: page format and layout, intro captions, and the font's glyph table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/captions.h"
#include "data/font_glyphs.h"
#include "data/page_texts.h"

namespace {

// Splits a page text into its lines; a text that does not end in '|' yields a last line marked "<unclosed>".
std::vector<std::string> page_lines(const char* text) {
    std::vector<std::string> lines;
    std::string current;
    for (const char* c = text; *c; ++c) {
        if (*c == '|') {
            lines.push_back(current);
            current.clear();
        } else {
            current += *c;
        }
    }
    // A text that ends in '|' leaves current empty here, so nothing extra is added.
    if (!current.empty()) lines.push_back("<unclosed>" + current);
    return lines;
}

// A line of only spaces returns its full size.
int leading_spaces(const std::string& s) {
    int n = 0;
    while (n < static_cast<int>(s.size()) && s[n] == ' ') ++n;
    return n;
}

// Counts from the end, so a line of only spaces also returns its full size. Its spaces are then
// counted as both leading and trailing.
int trailing_spaces(const std::string& s) {
    int n = 0;
    while (n < static_cast<int>(s.size()) && s[s.size() - 1 - n] == ' ') ++n;
    return n;
}

std::string trimmed(const std::string& s) {
    const int lead = leading_spaces(s);
    // A line of only spaces would have its spaces subtracted twice in the length below, so it
    // returns empty here first.
    if (lead == static_cast<int>(s.size())) return "";
    return s.substr(lead, s.size() - lead - trailing_spaces(s));
}

bool is_blank(const std::string& s) { return trimmed(s).empty(); }

// Centred: text present and the spaces on either side differ by at most one.
bool is_centred(const std::string& s) {
    // Example: 13 characters of text on a 40-wide line leave 27 spaces. A 13/14 split gives a diff
    // of -1 and passes, while a 12/15 split fails.
    const int diff = leading_spaces(s) - trailing_spaces(s);
    return !is_blank(s) && diff >= -1 && diff <= 1;
}

// The first half ends in '|', so joining the halves keeps every line intact.
std::string joined_story() { return std::string(STORY_TEXT_FIRST) + STORY_TEXT_SECOND; }

}  // namespace

TEST(PageTexts, EveryLineIsFortyCapitalsOrSpacesClosedByBar) {
    struct Case {
        const char* name;
        const char* text;
        int lines;
    };
    const Case cases[] = {
        { "story first", STORY_TEXT_FIRST, 40 },
        { "story second", STORY_TEXT_SECOND, 35 },
        { "credits", CREDITS_TEXT, 47 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each line is PAGE_LINE_CHARS characters plus its bar. For the 75 story lines this is 75
        // × 41 = 3075.
        EXPECT_EQ(std::strlen(c.text), static_cast<size_t>(c.lines * (PAGE_LINE_CHARS + 1)));
        const std::vector<std::string> lines = page_lines(c.text);
        // ASSERT rather than EXPECT, so the per-line checks run only on the right number of lines.
        ASSERT_EQ(lines.size(), static_cast<size_t>(c.lines));
        for (size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE("line " + std::to_string(i + 1) + ": \"" + lines[i] + "\"");
            EXPECT_EQ(lines[i].size(), static_cast<size_t>(PAGE_LINE_CHARS));
            // The character code is printed because a stray control or lowercase character is hard
            // to see in the traced line.
            for (char ch : lines[i]) EXPECT_TRUE(ch == ' ' || (ch >= 'A' && ch <= 'Z')) << "char code " << int(ch);
        }
    }
}

TEST(PageTexts, JoinedStoryFitsTheTickerBuffer) {
    const std::string story = joined_story();
    // 40 + 35 lines of 41 characters each.
    EXPECT_EQ(story.size(), 3075u);
    // The joined story plus its terminating null must fit a 4096-byte buffer.
    EXPECT_LE(story.size() + 1, 4096u);
    EXPECT_EQ(page_lines(story.c_str()).size(), 75u);
}

TEST(PageTexts, StoryLayout) {
    const std::vector<std::string> lines = page_lines(joined_story().c_str());
    ASSERT_EQ(lines.size(), 75u);
    // Lines are numbered from 1 below, as they appear on the ticker.
    auto line = [&](int n) { return lines[n - 1]; };

    EXPECT_EQ(trimmed(line(1)), "Z E L M O R A");
    EXPECT_TRUE(is_centred(line(1))) << line(1);
    EXPECT_TRUE(is_centred(line(2))) << line(2);
    EXPECT_TRUE(is_centred(line(3))) << line(3);
    // The third heading line has more text than the second.
    EXPECT_GT(trimmed(line(3)).size(), trimmed(line(2)).size());
    // Exactly one trailing space, with text present.
    EXPECT_EQ(trailing_spaces(line(4)), 1) << line(4);
    EXPECT_FALSE(is_blank(line(4)));
    EXPECT_TRUE(is_blank(line(41)));
    EXPECT_TRUE(is_blank(line(74)));
    EXPECT_FALSE(is_blank(line(75)));
    // The closing line starts at column 0.
    EXPECT_EQ(leading_spaces(line(75)), 0) << line(75);

    // Prose paragraphs: left-aligned, single spaces, and filled greedily (the next
    // line's first word would not have fitted on the line before it).
    const int paragraphs[][2] = { { 5, 40 }, { 42, 73 } };
    for (const auto& p : paragraphs) {
        for (int n = p[0]; n <= p[1]; ++n) {
            SCOPED_TRACE("line " + std::to_string(n) + ": \"" + line(n) + "\"");
            const std::string text = trimmed(line(n));
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(leading_spaces(line(n)), 0);
            EXPECT_EQ(text.find("  "), std::string::npos);
            if (n < p[1]) {
                const std::string next = trimmed(line(n + 1));
                // The length of the next line's first word, or of the whole line if it has no
                // space.
                const size_t first_word = next.find(' ') == std::string::npos ? next.size() : next.find(' ');
                // Example: a 35-character line followed by a 5-letter word gives 35 + 1 + 5 = 41 >
                // 40, so the word could not have fitted. A 4-letter word gives 40 and fails,
                // because it would have fitted on the line before.
                EXPECT_GT(text.size() + 1 + first_word, static_cast<size_t>(PAGE_LINE_CHARS));
            }
        }
    }
}

TEST(PageTexts, CreditsLayout) {
    const std::vector<std::string> lines = page_lines(CREDITS_TEXT);
    ASSERT_EQ(lines.size(), 47u);
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1) + ": \"" + lines[i] + "\"");
        // Zero-based odd indices are the even-numbered lines. The 47 lines alternate between a
        // centred text line and a blank line, starting and ending with text.
        if (i % 2 == 1) {
            EXPECT_TRUE(is_blank(lines[i]));
        } else {
            EXPECT_TRUE(is_centred(lines[i]));
        }
    }
    const struct {
        int line;
        const char* text;
    } headings[] = {
        { 1, "ZELMORA" }, { 3, "BLITZJAM QAVO" }, { 5, "CREDITS" },  { 7, "CODE" },
        { 11, "MUSIC" },  { 17, "BLITZJAM" },     { 23, "ALLEGRO" }, { 43, "ALLEGROGL" },
    };
    // Heading numbers are 1-based, as in the table above.
    for (const auto& h : headings) EXPECT_EQ(trimmed(lines[h.line - 1]), h.text) << "line " << h.line;
}

TEST(IntroCaptions, FiftyTwoCharactersWithTheirTexts) {
    const struct {
        int index;
        int leading;
        const char* text;
    } cases[] = {
        { 0, 52, "" },
        { 1, 10, "G R I S T M I L L  P R E S E N T" },
        { 2, 10, "G R I S T M I L L  P R E S E N T" },
        { 3, 19, "AN ALLEGRO GAME" },
        { 4, 19, "AN ALLEGRO GAME" },
        { 5, 15, "A BLITZJAM QAVO ENTRY" },
        { 6, 15, "A BLITZJAM QAVO ENTRY" },
        { 7, 20, "BY KESTREL" },
        { 8, 20, "BY KESTREL" },
        { 9, 19, "Z E L M O R A" },
        { 10, 19, "Z E L M O R A" },
        { 11, 52, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("caption " + std::to_string(c.index));
        // The pointer is checked before a std::string is built from it.
        ASSERT_NE(INTRO_CAPTIONS[c.index], nullptr);
        const std::string caption = INTRO_CAPTIONS[c.index];
        // The blank captions 0 and 11 expect 52 leading spaces, so every caption is
        // INTRO_CAPTION_CHARS = 52 characters wide.
        EXPECT_EQ(caption.size(), static_cast<size_t>(INTRO_CAPTION_CHARS));
        EXPECT_EQ(leading_spaces(caption), c.leading);
        EXPECT_EQ(trimmed(caption), c.text);
    }
}

TEST(FontGlyphs, EdgeCountsAndLineIndices) {
    // One expected line count per glyph, in table order.
    const int expected_edges[GLYPH_COUNT] = { 5, 6, 2, 3, 3, 4, 5, 5, 5, 3, 4, 2, 4, 3,
                                              4, 4, 5, 5, 3, 3, 4, 2, 4, 2, 3, 3, 1 };
    for (int g = 0; g < GLYPH_COUNT; ++g) {
        SCOPED_TRACE("glyph " + std::to_string(g));
        const Glyph& glyph = FONT_GLYPHS[g];
        EXPECT_EQ(glyph.edge_count, expected_edges[g]);
        for (int e = 0; e < glyph.edge_count; ++e) {
            const ModelEdge& edge = glyph.edges[e];
            // Both ends of every line must index one of the glyph's own points.
            EXPECT_TRUE(edge.from >= 0 && edge.from < GLYPH_POINTS && edge.to >= 0 && edge.to < GLYPH_POINTS);
            // The OR is zero only when all three colour components are zero.
            EXPECT_EQ(edge.red | edge.green | edge.blue, 0);
        }
    }
}

TEST(FontGlyphs, PointsStayInsideTheGlyphCell) {
    // Every point of the table lies within x 0.655..11.461 and y 0.164..16.7; a slipped
    // digit or decimal point in the table lands outside.
    for (int g = 0; g < GLYPH_COUNT; ++g) {
        for (int p = 0; p < GLYPH_POINTS; ++p) {
            const ModelVertex& v = FONT_GLYPHS[g].points[p];
            // These are bounds over all points of every glyph.
            EXPECT_TRUE(v.x >= 0.655f && v.x <= 11.461f && v.y >= 0.164f && v.y <= 16.7f)
                << "glyph " << g << " point " << p << " (" << v.x << ", " << v.y << ")";
        }
    }
}

TEST(FontGlyphs, WholeTableChecksums) {
    // Sums over the reference glyph table: the plain sums catch any slipped digit,
    // the position-weighted ones catch swapped coordinates, points, lines or glyphs.
    double sum_x = 0.0, sum_y = 0.0, weighted = 0.0;
    long edge_weighted = 0;
    for (int g = 0; g < GLYPH_COUNT; ++g) {
        for (int p = 0; p < GLYPH_POINTS; ++p) {
            const ModelVertex& v = FONT_GLYPHS[g].points[p];
            sum_x += v.x;
            sum_y += v.y;
            // The weight is the point's 1-based position across the whole table. Y is doubled, so
            // swapping a point's x and y changes the sum.
            weighted += (g * GLYPH_POINTS + p + 1) * (double(v.x) + 2.0 * double(v.y));
        }
        for (int e = 0; e < FONT_GLYPHS[g].edge_count; ++e) {
            const ModelEdge& edge = FONT_GLYPHS[g].edges[e];
            edge_weighted += (e + 1) * (edge.from * GLYPH_POINTS + edge.to);
        }
    }
    EXPECT_NEAR(sum_x, 813.185, 1e-4);
    EXPECT_NEAR(sum_y, 1355.957, 1e-4);
    // The looser tolerance allows for float rounding that the position weights multiply.
    EXPECT_NEAR(weighted, 289263.329, 0.05);
    EXPECT_EQ(edge_weighted, 3332);
}

TEST(FontGlyphs, SpotChecks) {
    const Glyph& a = FONT_GLYPHS[0];
    EXPECT_FLOAT_EQ(a.points[0].x, 0.982f);
    EXPECT_FLOAT_EQ(a.points[0].y, 0.491f);
    EXPECT_EQ(a.edges[0].from, 0);
    EXPECT_EQ(a.edges[0].to, 3);

    // Glyphs for capitals are indexed by their offset from 'A'.
    const Glyph& z = FONT_GLYPHS['Z' - 'A'];
    EXPECT_FLOAT_EQ(z.points[5].x, 7.367f);
    EXPECT_FLOAT_EQ(z.points[5].y, 9.332f);
    EXPECT_EQ(z.edges[2].from, 3);
    EXPECT_EQ(z.edges[2].to, 2);

    // The blank glyph: one line of zero length, its points low along the baseline.
    const Glyph& blank = FONT_GLYPHS[BLANK_GLYPH];
    // ASSERT, so the edges[0] reads below happen only when the glyph has its one line.
    ASSERT_EQ(blank.edge_count, 1);
    EXPECT_EQ(blank.edges[0].from, 0);
    EXPECT_EQ(blank.edges[0].to, 0);
    // The range-for works because points is an array member of Glyph.
    for (const ModelVertex& v : blank.points) {
        EXPECT_TRUE(v.x >= 1.146f && v.x <= 8.186f && v.y >= 1.444f && v.y <= 2.022f) << v.x << ", " << v.y;
    }

    // The font code draws a glyph as six points with its lines directly after them.
    EXPECT_EQ(reinterpret_cast<const char*>(a.edges) - reinterpret_cast<const char*>(a.points),
              static_cast<long>(GLYPH_POINTS * sizeof(ModelVertex)));
}
