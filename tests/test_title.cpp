// The title screen on the headless backend: the intro captions and their timing, the main view in order, the dove.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/main_loop.h"
#include "data/captions.h"
#include "data/title_models.h"
#include "gfx/font.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "screens/pages.h"
#include "screens/title.h"

namespace {

struct Rgb {
    int red, green, blue;
};
bool operator==(const Rgb& a, const Rgb& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

const Rgb ORANGE = {255, 145, 0};     // the intro captions
const Rgb YELLOW = {255, 255, 0};     // the key legend and the ticker
const Rgb CYAN = {0, 255, 255};       // the competition name
const Rgb LETTERING = {0, 36, 255};   // the title lettering
const Rgb SKY_RED = {255, 0, 0};      // the skyline
const Rgb SKY_BLUE = {0, 0, 244};     // the hollow under the skyline's plateau
const Rgb DOVE_COLOURS[3] = {{208, 228, 244}, {252, 252, 0}, {0, 188, 8}};

struct Line {
    float x0, y0, x1, y1;
    Rgb colour;
};

// The lines recorded so far (or of the last flipped frame).
std::vector<Line> recorded_lines() {
    std::vector<Line> out;
    for (int i = 0; i < headless_record_count(); i++) {
        const DrawRecord* r = headless_record(i);
        if (r->type != PRIM_LINE) continue;
        const float* c = headless_coords() + r->first;
        out.push_back({c[0], c[1], c[2], c[3], {r->red, r->green, r->blue}});
    }
    return out;
}

// Clears the record and draws one title frame with the animation clock at s.
std::vector<Line> title_frame(int s) {
    logic_clock = s;
    headless_clear_records();
    draw_title();
    return recorded_lines();
}

std::vector<Line> with_colour(const std::vector<Line>& lines, Rgb colour) {
    std::vector<Line> out;
    for (const Line& l : lines)
        if (l.colour == colour) out.push_back(l);
    return out;
}

bool is_dove(const Line& l) {
    return std::any_of(std::begin(DOVE_COLOURS), std::end(DOVE_COLOURS), [&](Rgb c) { return l.colour == c; });
}

std::vector<Line> dove_lines(const std::vector<Line>& lines) {
    std::vector<Line> out;
    for (const Line& l : lines)
        if (is_dove(l)) out.push_back(l);
    return out;
}

// The font's lines for text at (x, y): each capital's glyph, its points moved by blend towards the blank glyph.
std::vector<Line> text_lines(const char* text, int x, int y, Rgb colour, float blend) {
    std::vector<Line> out;
    const ModelVertex* flat = FONT_GLYPHS[BLANK_GLYPH].points;
    for (int i = 0; text[i] != '\0'; i++) {
        if (text[i] < 'A' || text[i] > 'Z') continue;
        const Glyph& g = FONT_GLYPHS[text[i] - 'A'];
        const float cell = static_cast<float>(x + 12 * i);
        auto px = [&](int k) { return cell + (1 - blend) * g.points[k].x + blend * flat[k].x; };
        auto py = [&](int k) { return static_cast<float>(y) - ((1 - blend) * g.points[k].y + blend * flat[k].y); };
        for (int e = 0; e < g.edge_count; e++)
            out.push_back({px(g.edges[e].from), py(g.edges[e].from), px(g.edges[e].to), py(g.edges[e].to), colour});
    }
    return out;
}

std::vector<Line> operator+(std::vector<Line> a, const std::vector<Line>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void expect_lines(const std::vector<Line>& actual, const std::vector<Line>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); i++) {
        SCOPED_TRACE("line " + std::to_string(i));
        EXPECT_TRUE(actual[i].colour == expected[i].colour);
        EXPECT_NEAR(actual[i].x0, expected[i].x0, 1e-3);
        EXPECT_NEAR(actual[i].y0, expected[i].y0, 1e-3);
        EXPECT_NEAR(actual[i].x1, expected[i].x1, 1e-3);
        EXPECT_NEAR(actual[i].y1, expected[i].y1, 1e-3);
    }
}

// A seed after which the first rand() sends the dove right (dir +1) or left (dir -1).
unsigned seed_for_direction(int dir) {
    for (unsigned seed = 1;; seed++) {
        std::srand(seed);
        if (((std::rand() & 256) != 0) == (dir > 0)) return seed;
    }
}

// The title screen with the intro over, the ticker at its first line and the dove about to start a pass.
struct TitleFixture : ::testing::Test {
    void SetUp() override {
        headless_reset();
        game_state = title;
        intro_countdown = 0;
        logic_clock = 0;
        dove_wait = 1;
        story_reset();
    }
    void TearDown() override {
        intro_countdown = 719;
        dove_wait = 1;
        logic_clock = 0;
    }
    // Puts the dove in flight at (x, y) facing dir.
    void dove_in_flight(float x, float y, int dir) {
        dove_wait = 0;
        dove_x = x;
        dove_y = y;
        dove_dir = dir;
    }
};

TEST_F(TitleFixture, IntroShowsEachCaptionAndDissolvesItByTheCountdown) {
    // n: intro_countdown; caption and blend towards the blank caption as the intro rule gives them.
    constexpr int NO_CAPTION = -1;
    const struct {
        int n;
        int caption;
        float blend;
    } cases[] = {
        {719, 0, 1.0f / 60},   {660, 0, 1.0f},        {659, 1, 0.0f},  {600, 1, 0.0f},
        {599, 2, 1.0f / 60},   {570, 2, 0.5f},        {569, 2, 31.0f / 60}, {540, 2, 1.0f},
        {539, 3, 0.0f},        {479, 4, 1.0f / 60},   {450, 4, 0.5f},  {419, 5, 0.0f},
        {359, 6, 1.0f / 60},   {299, 7, 0.0f},        {239, 8, 1.0f / 60}, {179, 9, 0.0f},
        {120, 9, 0.0f},        {119, 10, 1.0f / 60},  {90, 10, 0.5f},  {61, 10, 1.0f - 1.0f / 60},
        {60, 10, 1.0f},        {59, 11, 0.0f},        {1, 11, 1.0f / 60},
        {800, NO_CAPTION, 0.0f},  // a count beyond the intro's start has no caption and reads no table entry
    };
    dove_in_flight(300, 120, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE("intro_countdown " + std::to_string(c.n));
        intro_countdown = c.n;
        const std::vector<Line> lines = title_frame(1000 + c.n);
        ASSERT_GE(headless_record_count(), 1);
        EXPECT_EQ(headless_record(0)->type, PRIM_CLEAR);
        // Past halfway the blank caption supplies the lines, and a blank draws nothing.
        const std::vector<Line> expected = c.caption == NO_CAPTION || c.blend > 0.5f
                                               ? std::vector<Line>{}
                                               : text_lines(INTRO_CAPTIONS[c.caption], 0, 240, ORANGE, c.blend);
        expect_lines(lines, expected);
        if (c.caption > 0 && c.caption < 11 && c.blend <= 0.5f) {
            EXPECT_FALSE(lines.empty());
        }
    }
    EXPECT_FLOAT_EQ(dove_x, 300.0f);  // the intro neither moves nor draws the dove
}

TEST_F(TitleFixture, IntroCountsDownAndFreezesTheTickerUntilItEnds) {
    intro_countdown = 2;
    ticker_count = 7;
    const int countdown_after[] = {1, 0, 0, 0};
    const int ticker_after[] = {7, 7, 8, 9};
    for (int step = 0; step < 4; step++) {
        title_tick();
        EXPECT_EQ(intro_countdown, countdown_after[step]) << "step " << step;
        EXPECT_EQ(ticker_count, ticker_after[step]) << "step " << step;
    }
}

TEST_F(TitleFixture, LegendAndCompetitionNameFollowTheTriangleWave) {
    // s mod 501 = 0 gives the second texts, 250 the first; the wave's period is 501 steps, not 500.
    const struct {
        int s;
        const char* legend_top;
        const char* legend_bottom;
        const char* competition;
    } cases[] = {
        {0, "  RIGHT CONTROL ", "BRING DORUD     ", "  QAVO   "},
        {250, "CURSOR KEYS     ", "   MOVE AROUND  ", "BLITZJAM "},
        {500, "  RIGHT CONTROL ", "BRING DORUD     ", "  QAVO   "},
        {751, "CURSOR KEYS     ", "   MOVE AROUND  ", "BLITZJAM "},
        {1002, "  RIGHT CONTROL ", "BRING DORUD     ", "  QAVO   "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("s " + std::to_string(c.s));
        dove_in_flight(300, 120, 1);
        const std::vector<Line> lines = title_frame(c.s);
        std::vector<Line> legend, competition;
        for (const Line& l : lines) {
            if (l.colour == YELLOW && l.y0 < 400) legend.push_back(l);
            if (l.colour == CYAN && l.x0 >= 486) competition.push_back(l);
        }
        expect_lines(legend,
                     text_lines(c.legend_top, 0, 240, YELLOW, 0) + text_lines(c.legend_bottom, 0, 260, YELLOW, 0));
        expect_lines(competition, text_lines(c.competition, 490, 240, CYAN, 0));
    }
}

TEST_F(TitleFixture, StartPromptCyclesFromBlueToCyanEveryEightSteps) {
    const int green_by_step[8] = {0, 36, 72, 109, 145, 182, 218, 255};
    const int first_prompt_line = SKYLINE_EDGES + TITLE_LOGO_EDGES;
    for (int s = 96; s < 96 + 9; s++) {
        SCOPED_TRACE("s " + std::to_string(s));
        const std::vector<Line> lines = title_frame(s);
        ASSERT_GE(static_cast<int>(lines.size()), first_prompt_line + START_LOGO_EDGES);
        const Rgb wanted = {0, green_by_step[s % 8], 255};
        for (int i = 0; i < START_LOGO_EDGES; i++) EXPECT_TRUE(lines[first_prompt_line + i].colour == wanted) << i;
        // The lettering before it keeps its own blue.
        EXPECT_TRUE(lines[first_prompt_line - 1].colour == LETTERING);
    }
}

TEST_F(TitleFixture, MainViewDrawsItsElementsInOrderWhereTheyBelong) {
    dove_in_flight(300, 120, 1);
    const int s = 4;  // prompt colour (0, 145, 255): unlike the lettering's blue and the competition's cyan
    const Rgb prompt = {0, 145, 255};
    const std::vector<Line> lines = title_frame(s);
    ASSERT_EQ(headless_record(0)->type, PRIM_CLEAR);

    auto element = [&](const Line& l) -> std::string {
        if (l.colour == SKY_RED || l.colour == SKY_BLUE) return "skyline";
        if (l.colour == LETTERING) return "lettering";
        if (l.colour == prompt) return "prompt";
        if (l.colour == YELLOW) return l.y0 < 400 ? "legend" : "ticker";
        if (l.colour == CYAN) return "competition";
        if (is_dove(l)) return "dove";
        return "unknown";
    };
    std::vector<std::string> order;
    std::vector<int> counts;
    struct Box {
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    };
    std::vector<Box> boxes;
    for (const Line& l : lines) {
        const std::string e = element(l);
        if (order.empty() || order.back() != e) {
            order.push_back(e);
            counts.push_back(0);
            boxes.push_back(Box{});
        }
        counts.back()++;
        Box& b = boxes.back();
        b.left = std::min({b.left, l.x0, l.x1});
        b.right = std::max({b.right, l.x0, l.x1});
        b.top = std::min({b.top, l.y0, l.y1});
        b.bottom = std::max({b.bottom, l.y0, l.y1});
    }
    ASSERT_EQ(order, (std::vector<std::string>{"skyline", "lettering", "prompt", "legend", "competition", "dove",
                                               "ticker"}));
    EXPECT_EQ(counts[0], SKYLINE_EDGES);
    EXPECT_EQ(counts[1], TITLE_LOGO_EDGES);
    EXPECT_EQ(counts[2], START_LOGO_EDGES);
    EXPECT_EQ(counts[5], DOVE_EDGES);
    EXPECT_EQ(with_colour(lines, SKY_BLUE).size(), 3u);

    // Where the three fixed models land on the screen.
    const struct {
        int index;
        Box box;
    } placed[] = {
        {0, {22, 345, 575, 457}},   // skyline
        {1, {2, 10, 640, 143}},     // title lettering
        {2, {172, 188, 483, 327}},  // start prompt
    };
    for (const auto& p : placed) {
        SCOPED_TRACE(order[p.index]);
        const Box& b = boxes[p.index];
        EXPECT_NEAR(b.left, p.box.left, 0.5f);
        EXPECT_NEAR(b.top, p.box.top, 0.5f);
        EXPECT_NEAR(b.right, p.box.right, 0.5f);
        EXPECT_NEAR(b.bottom, p.box.bottom, 0.5f);
    }
    // The ticker stands with its glyphs' feet on the bottom edge, from x 80.
    EXPECT_LE(boxes[6].bottom, 480.0f);
    EXPECT_GT(boxes[6].bottom, 470.0f);
    EXPECT_GE(boxes[6].left, 80.0f);
}

// The dove's origin as drawn with the clock at 0 (keyframe 0, unblended), or false when no dove was drawn.
bool drawn_dove_origin(const std::vector<Line>& lines, int dir, int* x, int* y) {
    const std::vector<Line> dove = dove_lines(lines);
    if (dove.empty()) return false;
    EXPECT_EQ(static_cast<int>(dove.size()), DOVE_EDGES);
    const ModelVertex& p = DOVE_K1[DOVE_E1[0].from];
    *x = static_cast<int>(std::lround(dove[0].x0 - static_cast<float>(dir) * p.x));
    *y = static_cast<int>(std::lround(dove[0].y0 + p.y));
    return true;
}

TEST_F(TitleFixture, DoveCrossesOnePixelPerFrameWithTwoEmptyFramesBetweenPasses) {
    const struct {
        int dir;
        int first_x;
        int last_x;
    } cases[] = {{1, -99, 741}, {-1, 739, -101}};
    for (const auto& c : cases) {
        SCOPED_TRACE("dir " + std::to_string(c.dir));
        std::srand(seed_for_direction(c.dir));
        dove_wait = 1;
        int x = 0, y = 0;
        // The frame that starts the pass draws no dove.
        ASSERT_FALSE(drawn_dove_origin(title_frame(0), c.dir, &x, &y));
        EXPECT_EQ(dove_dir, c.dir);
        int frames = 0;
        int expected_x = c.first_x;
        while (drawn_dove_origin(title_frame(0), c.dir, &x, &y)) {
            ASSERT_EQ(x, expected_x) << "frame " << frames;
            ASSERT_EQ(y, 120);
            expected_x += c.dir;
            frames++;
            ASSERT_LT(frames, 1000);
        }
        EXPECT_EQ(expected_x - c.dir, c.last_x);
        EXPECT_EQ(frames, 841);
        // The first empty frame was the loop's last; one more without a dove, then the next pass is drawn.
        EXPECT_FALSE(drawn_dove_origin(title_frame(0), c.dir, &x, &y));
        EXPECT_TRUE(drawn_dove_origin(title_frame(0), dove_dir, &x, &y));
        EXPECT_EQ(x, dove_dir > 0 ? -99 : 739);
    }
}

TEST_F(TitleFixture, DoveBeatsItsWingThroughFourPhasesEverySixtyFourSteps) {
    const ModelVertex* const raised = DOVE_K1;
    const ModelVertex* const level = DOVE_K2;
    const ModelVertex* const lowered = DOVE_K3;
    const struct {
        int s;
        int dir;
        const ModelVertex* from;
        const ModelVertex* to;
        float t;
    } cases[] = {
        {0, 1, raised, level, 0.0f},   {8, 1, raised, level, 0.5f},    {20, 1, level, lowered, 0.25f},
        {32, 1, lowered, level, 0.0f}, {44, -1, lowered, level, 0.75f}, {56, -1, level, raised, 0.5f},
        {64, 1, raised, level, 0.0f},  {72, -1, raised, level, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("s " + std::to_string(c.s));
        dove_in_flight(300, 120, c.dir);
        const std::vector<Line> dove = dove_lines(title_frame(c.s));
        ASSERT_EQ(static_cast<int>(dove.size()), DOVE_EDGES);
        // The shape, independent of where the dove is: each line's run from its first to its second point.
        for (int i = 0; i < DOVE_EDGES; i++) {
            const ModelEdge& e = DOVE_E1[i];
            auto blend = [&](int k, float ModelVertex::*axis) {
                return (1 - c.t) * c.from[k].*axis + c.t * c.to[k].*axis;
            };
            const float dir = static_cast<float>(c.dir);
            const float dx = dir * (blend(e.to, &ModelVertex::x) - blend(e.from, &ModelVertex::x));
            const float dy = -(blend(e.to, &ModelVertex::y) - blend(e.from, &ModelVertex::y));
            EXPECT_NEAR(dove[i].x1 - dove[i].x0, dx, 1e-3) << "line " << i;
            EXPECT_NEAR(dove[i].y1 - dove[i].y0, dy, 1e-3) << "line " << i;
            EXPECT_TRUE(dove[i].colour == (Rgb{e.red, e.green, e.blue})) << "line " << i;
        }
    }
}

TEST_F(TitleFixture, DoveDriftsDownAndBackWithTheClocksSine) {
    std::srand(seed_for_direction(1));
    title_frame(0);  // starts the pass at height 120
    float top = dove_y, bottom = dove_y;
    int bottom_at = 0;
    for (int s = 1; s <= 256; s++) {
        title_frame(s);
        if (dove_y > bottom) {
            bottom = dove_y;
            bottom_at = s;
        }
        top = std::min(top, dove_y);
    }
    // Screen y grows downwards: from a pass begun at s = 0 the dove sinks about 81 pixels, then climbs back.
    EXPECT_NEAR(bottom - 120.0f, 81.5f, 1.0f);
    EXPECT_NEAR(bottom_at, 128, 1);
    EXPECT_GE(top, 119.9f);
    EXPECT_NEAR(dove_y, 120.0f, 1.0f);
}

TEST_F(TitleFixture, DoveDrawsNothingWithoutADirection) {
    headless_clear_records();
    draw_dove(300, 120, 0, 1, 0.5f);
    EXPECT_EQ(headless_record_count(), 0);
}

// The program just started on the headless backend: the intro runs and the loop is prepared.
struct TitleLoopFixture : TitleFixture {
    void SetUp() override {
        TitleFixture::SetUp();
        timer_ticks = 0;
        intro_countdown = 719;
        exit_requested = 0;
        exit_status = 0;
        platform_install_input_and_timer(timer_tick, 60);
        main_loop_start();
        main_loop_pass();
    }
    void pass_ticks(int ticks) {
        headless_advance_clock(ticks);
        main_loop_pass();
    }
    // The frame last drawn by the loop shows the main view (the title lettering is there, no caption).
    bool main_view_shown() {
        const std::vector<Line> lines = recorded_lines();
        return with_colour(lines, LETTERING).size() == TITLE_LOGO_EDGES && with_colour(lines, ORANGE).empty();
    }
};

TEST_F(TitleLoopFixture, EscapeDuringTheIntroEndsOnlyTheIntroAndTheDoveStartsOnTheFirstMainFrame) {
    std::srand(seed_for_direction(-1));
    pass_ticks(60);  // countdown 658: the maker's caption stands
    ASSERT_EQ(intro_countdown, 658);
    expect_lines(recorded_lines(), text_lines(INTRO_CAPTIONS[1], 0, 240, ORANGE, 0));

    headless_type_key(SCANCODE_ESC);
    pass_ticks(1);
    EXPECT_EQ(intro_countdown, 0);
    EXPECT_EQ(exit_requested, 0);
    EXPECT_TRUE(main_view_shown());
    EXPECT_TRUE(dove_lines(recorded_lines()).empty());
    EXPECT_EQ(dove_wait, 0);
    EXPECT_EQ(dove_dir, -1);

    // The next frame draws the dove one pixel into its pass, on the right edge of the screen.
    pass_ticks(1);
    const std::vector<Line> dove = dove_lines(recorded_lines());
    ASSERT_EQ(static_cast<int>(dove.size()), DOVE_EDGES);
    EXPECT_FLOAT_EQ(dove_x, 739.0f);
    for (const Line& l : dove) {
        EXPECT_NEAR(l.x0, 739.0f, 40.0f);
        EXPECT_NEAR(l.y0, 120.0f, 40.0f);
    }

    headless_type_key(SCANCODE_ESC);
    headless_advance_clock(1);
    EXPECT_EQ(main_loop_pass(), 0);
    EXPECT_EQ(exit_status, 0);
}

TEST_F(TitleLoopFixture, EnterDuringACaptionShowsTheMainViewAndStartsNoGame) {
    pass_ticks(218);  // countdown 500: "AN ALLEGRO GAME" stands
    ASSERT_EQ(intro_countdown, 500);
    expect_lines(recorded_lines(), text_lines(INTRO_CAPTIONS[3], 0, 240, ORANGE, 0));

    headless_type_key(SCANCODE_ENTER);
    pass_ticks(1);
    EXPECT_EQ(intro_countdown, 0);
    EXPECT_EQ(game_state, title);
    EXPECT_TRUE(main_view_shown());
    pass_ticks(1);
    EXPECT_EQ(game_state, title);
    EXPECT_TRUE(main_view_shown());
}

TEST_F(TitleLoopFixture, DoveResumesItsPassWhenPlayReturnsToTheTitle) {
    headless_type_key(SCANCODE_ESC);
    for (int frame = 0; frame < 6; frame++) pass_ticks(1);  // the intro ends and the dove flies
    ASSERT_EQ(dove_wait, 0);
    const float x_before = dove_x;
    const int dir = dove_dir;

    headless_type_key(SCANCODE_ENTER);
    pass_ticks(1);
    ASSERT_EQ(game_state, playing);
    pass_ticks(30);
    headless_type_key(SCANCODE_ESC);
    pass_ticks(1);
    ASSERT_EQ(game_state, title);
    EXPECT_EQ(intro_countdown, 0);
    EXPECT_EQ(dove_wait, 0);
    EXPECT_FLOAT_EQ(dove_x, x_before + static_cast<float>(dir));
    EXPECT_EQ(static_cast<int>(dove_lines(recorded_lines()).size()), DOVE_EDGES);
}

}  // namespace
