// The page texts at work: cutting lines, joining the story, the ticker's timing and line changes, the credits roll.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "data/page_texts.h"
#include "gfx/font.h"
#include "platform/headless/headless.h"
#include "screens/pages.h"

namespace {

// Everything drawn since the last clear: each primitive's type and colour, and all coordinates.
struct Frame {
    std::vector<int> records;
    std::vector<float> coords;
};

Frame take_frame() {
    Frame f;
    EXPECT_EQ(headless_records_dropped(), 0);
    for (int i = 0; i < headless_record_count(); i++) {
        const DrawRecord* r = headless_record(i);
        f.records.insert(f.records.end(), {r->type, r->red, r->green, r->blue});
        if (r->type == PRIM_LINE) f.coords.insert(f.coords.end(), headless_coords() + r->first, headless_coords() + r->first + 4);
    }
    headless_clear_records();
    return f;
}

// The frame draw_text makes of one call.
Frame text_frame(int x, int y, const std::string& from, const std::string& to, float t) {
    headless_clear_records();
    draw_text(x, y, 0xFC, from.c_str(), to.c_str(), t);
    return take_frame();
}

// Same primitives and colours, every coordinate within a thousandth of a pixel.
bool frames_match(const Frame& a, const Frame& b) {
    if (a.records != b.records || a.coords.size() != b.coords.size()) return false;
    for (size_t i = 0; i < a.coords.size(); i++) {
        if (std::fabs(a.coords[i] - b.coords[i]) > 1e-3f) return false;
    }
    return true;
}

// The lines of a page text, without their '|'.
std::vector<std::string> page_lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
        lines.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    return lines;
}

std::vector<std::string> story_lines() {
    std::vector<std::string> lines = page_lines(std::string(STORY_TEXT_FIRST) + STORY_TEXT_SECOND);
    EXPECT_EQ(lines.size(), 75u);
    return lines;
}

TEST(NextTextLine, CutsPadsAndAdvancesWithinTheLineBuffer) {
    const std::string long_line(45, 'Q');
    const std::string long_page = long_line + "|B|";
    const struct {
        std::string page;
        int pos;
        std::string line;  // before padding with spaces to 40
        int next_pos;
    } cases[] = {
        {"AB|CD|", 0, "AB", 3},
        {"AB|CD|", 3, "CD", 6},
        {"AB|CD|", 6, "AB", 3},          // at the terminator the page starts over
        {"|XY|", 0, "", 1},              // an empty line: all spaces, one step on
        {"", 0, "", 0},
        {long_page, 0, long_line.substr(0, 40), 46},  // a long line keeps 40 characters, the rest is skipped
        {"AB", 0, "AB", 2},              // an unclosed last line stops at the terminator
        {"AB", 2, "AB", 2},
        {"AB|CD|", -5, "AB", 3},         // a position before the page reads from its start
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.page + "\" at " + std::to_string(c.pos));
        char buffer[64];
        std::memset(buffer, '#', sizeof buffer);
        int pos = c.pos;
        next_text_line(c.page.c_str(), &pos, buffer);
        EXPECT_EQ(pos, c.next_pos);
        EXPECT_EQ(std::string(buffer), c.line + std::string(40 - c.line.size(), ' '));
        for (size_t i = 41; i < sizeof buffer; i++) ASSERT_EQ(buffer[i], '#') << "written past the line at " << i;
    }
}

TEST(StoryReset, JoinsTheStoryWithoutOverrunningItsBuffer) {
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    page_join(buffer, 8, "ABC|", "DEFG|");
    EXPECT_STREQ(buffer, "ABC|DEF");
    for (size_t i = 8; i < sizeof buffer; i++) EXPECT_EQ(buffer[i], '#') << i;
    page_join(buffer, 16, "ABC|", "DEFG|");
    EXPECT_STREQ(buffer, "ABC|DEFG|");

    ticker_count = 77;
    story_pos = 999;
    story_reset();
    const std::vector<std::string> lines = story_lines();
    EXPECT_EQ(std::string(story_text), std::string(STORY_TEXT_FIRST) + STORY_TEXT_SECOND);
    EXPECT_EQ(ticker_count, 0);
    EXPECT_EQ(story_pos, 41);
    EXPECT_EQ(std::string(ticker_line), lines[0]);
    EXPECT_EQ(std::string(ticker_prev), lines[0]);
}

TEST(StoryTicker, EachLineStandsOneHundredFiftyStepsAndMorphsOverFifty) {
    headless_reset();
    story_reset();
    const std::vector<std::string> lines = story_lines();
    const std::string& l1 = lines[0];
    const std::string& l2 = lines[1];
    const std::string& l3 = lines[2];
    const Frame first_line = text_frame(80, 480, l1, l1, 0);
    const struct {
        int step;  // logic steps since story_reset, one drawn frame after each
        const std::string& from;
        const std::string& to;
        float t;
    } checkpoints[] = {
        {1, l1, l1, 0},      {150, l1, l1, 0},     {151, l1, l1, 0.02f}, {199, l1, l1, 0.98f},
        {200, l1, l2, 0},    {350, l1, l2, 0},     {351, l1, l2, 0.02f}, {375, l1, l2, 0.5f},
        {376, l1, l2, 0.52f}, {399, l1, l2, 0.98f}, {400, l2, l3, 0},
    };
    size_t next = 0;
    for (int step = 1; step <= 400; step++) {
        ticker_count += 1;  // the title's logic step
        headless_clear_records();
        draw_ticker();
        const Frame frame = take_frame();
        // The first line stands for 350 steps: at first it is both the previous and the current line.
        EXPECT_EQ(frames_match(frame, first_line), step <= 350) << "step " << step;
        if (next < sizeof checkpoints / sizeof checkpoints[0] && checkpoints[next].step == step) {
            const auto& c = checkpoints[next++];
            EXPECT_TRUE(frames_match(frame, text_frame(80, 480, c.from, c.to, c.t))) << "step " << step;
        }
    }
}

TEST(StoryTicker, ChangesLineOnTheFrameThatPassesTwoHundredAndWrapsToTheFirst) {
    headless_reset();
    story_reset();
    const std::vector<std::string> lines = story_lines();

    // Several logic steps between two frames carry the count across 200: the line still changes, from 0.
    ticker_count = 190;
    draw_ticker();
    ticker_count = 203;
    headless_clear_records();
    draw_ticker();
    EXPECT_EQ(ticker_count, 0);
    EXPECT_EQ(std::string(ticker_prev), lines[0]);
    EXPECT_EQ(std::string(ticker_line), lines[1]);
    const Frame changed = take_frame();
    EXPECT_TRUE(frames_match(changed, text_frame(80, 480, lines[0], lines[1], 0)));

    // Through the rest of the story, then from its last line back into the first and on.
    for (int n = 2; n < 75 + 2; n++) {
        ticker_count = 200;
        draw_ticker();
        ASSERT_EQ(std::string(ticker_prev), lines[(n - 1) % 75]) << "change " << n;
        ASSERT_EQ(std::string(ticker_line), lines[n % 75]) << "change " << n;
    }

    // Back on the title the ticker starts again from the first line.
    story_reset();
    EXPECT_EQ(std::string(ticker_line), lines[0]);
    EXPECT_EQ(std::string(ticker_prev), lines[0]);
}

TEST(Credits, AllLinesThirtyPixelsApartMovingUpOnePixelEveryThreeSteps) {
    const std::vector<std::string> lines = page_lines(CREDITS_TEXT);
    ASSERT_EQ(lines.size(), 47u);
    const struct {
        int scroll;
        int first_y;
    } cases[] = {{0, 480}, {3, 479}, {5, 479}, {6, 478}, {3000, -520}};
    for (const auto& c : cases) {
        SCOPED_TRACE("scroll " + std::to_string(c.scroll));
        headless_reset();
        credits_scroll = c.scroll;
        Frame expected;
        expected.records = {PRIM_CLEAR, 0, 0, 0};
        for (size_t k = 0; k < lines.size(); k++) {
            const Frame line = text_frame(80, c.first_y + 30 * static_cast<int>(k), lines[k], lines[k], 0);
            expected.records.insert(expected.records.end(), line.records.begin(), line.records.end());
            expected.coords.insert(expected.coords.end(), line.coords.begin(), line.coords.end());
        }
        for (int again = 0; again < 2; again++) {  // no state is kept from one frame to the next
            headless_clear_records();
            draw_credits();
            EXPECT_TRUE(frames_match(take_frame(), expected));
        }
    }

    // At scroll 0 the first line stands on the bottom edge: its glyphs fill y 463 to 480.
    credits_scroll = 0;
    headless_clear_records();
    draw_credits();
    const Frame frame = take_frame();
    const size_t first_line_coords = text_frame(80, 480, lines[0], lines[0], 0).coords.size();
    ASSERT_GT(first_line_coords, 0u);
    for (size_t i = 1; i < first_line_coords; i += 2) {
        EXPECT_GE(frame.coords[i], 463.0f);
        EXPECT_LE(frame.coords[i], 480.0f);
    }
    credits_scroll = 0;
}

}  // namespace
