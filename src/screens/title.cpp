// The title screen: the once-per-run intro captions and the main view with its dove and story ticker.
#include "screens/title.h"

#include <cmath>
#include <cstdlib>

#include "core/main_loop.h"
#include "data/captions.h"
#include "data/title_models.h"
#include "gfx/font.h"
#include "gfx/model.h"
#include "platform/platform.h"
#include "screens/pages.h"

int intro_countdown = 719;
int dove_wait = 1;
float dove_x = 0;
float dove_y = 0;
int dove_dir = 1;

namespace {

constexpr int INTRO_CAPTION_STEPS = 60;  // logic steps per caption phase
constexpr int LEGEND_PERIOD = 501;        // logic steps of the legend's triangle wave

// The dove's keyframe pairs by wing phase: raised to level, level to lowered, lowered to level, level to raised.
const ModelVertex* const DOVE_FROM[4] = {DOVE_K1, DOVE_K2, DOVE_K3, DOVE_K2};
const ModelVertex* const DOVE_TO[4] = {DOVE_K2, DOVE_K3, DOVE_K2, DOVE_K1};
const ModelEdge* const DOVE_LINES[4] = {DOVE_E1, DOVE_E2, DOVE_E3, DOVE_E2};

// Draws the intro's caption for the countdown value n.
void draw_intro(int n) {
    int q = n / INTRO_CAPTION_STEPS;
    int r = n - INTRO_CAPTION_STEPS * q;
    int i = INTRO_CAPTION_COUNT - 1 - q;
    // The countdown runs from 719 to 1; a count outside that has no caption.
    if (i < 0 || i >= INTRO_CAPTION_COUNT) return;
    float t = (i % 2 == 1) ? 0.0f : 1.0f - static_cast<float>(r) / INTRO_CAPTION_STEPS;
    draw_text(0, platform_screen_height() / 2, 0xF0, INTRO_CAPTIONS[i], INTRO_CAPTIONS[0], t);
}

// Moves and draws the dove for one drawn frame, starting a new pass after two empty frames.
void fly_dove(int s) {
    const int w = platform_screen_width();
    const int h = platform_screen_height();
    if (dove_wait != 0) {
        dove_wait -= 1;
        if (dove_wait != 0) return;
        dove_dir = (std::rand() & 256) ? 1 : -1;
        dove_x = static_cast<float>(w / 2 - (w / 2 + 100) * dove_dir);
        dove_y = static_cast<float>(h / 4);
        return;
    }
    dove_x += static_cast<float>(dove_dir);
    dove_y += static_cast<float>(std::sin(6.283 * (s % 256) / 256));
    draw_dove(static_cast<int>(dove_x), static_cast<int>(dove_y), dove_dir, (s / 16) % 4,
              static_cast<float>(s % 16) / 16.0f);
    if (static_cast<float>(dove_dir) * (dove_x - static_cast<float>(w / 2)) > static_cast<float>(w / 2 + 100)) {
        dove_wait = 2;
    }
}

// Draws the main view: skyline, lettering, start prompt, legend, competition name, dove and ticker.
void draw_main_view() {
    const int w = platform_screen_width();
    const int h = platform_screen_height();
    const int s = logic_clock;
    draw_skyline(20, h - 20);
    draw_title_logo(0, 0);
    draw_start_logo(w / 2, h / 2);
    float m = static_cast<float>(std::abs((s % LEGEND_PERIOD) - 250)) / 250.0f;
    draw_text(0, h / 2, 0xFC, "CURSOR KEYS     ", "  RIGHT CONTROL ", m);
    draw_text(0, h / 2 + 20, 0xFC, "   MOVE AROUND  ", "BRING DORUD     ", m);
    draw_text(w - 150, h / 2, 0x1F, "BLITZJAM ", "  QAVO   ", m);
    fly_dove(s);
    draw_ticker();
}

}  // namespace

void title_tick() {
    if (intro_countdown != 0) {
        intro_countdown -= 1;
    } else {
        ticker_count += 1;
    }
}

void draw_dove(int x, int y, int dir, int phase, float t) {
    int p = phase & 3;
    if (dir > 0) {
        draw_model(x, y, DOVE_VERTICES, DOVE_EDGES, DOVE_FROM[p], DOVE_TO[p], DOVE_LINES[p], t);
    } else if (dir < 0) {
        draw_model_mirrored(x, y, DOVE_VERTICES, DOVE_EDGES, DOVE_FROM[p], DOVE_TO[p], DOVE_LINES[p], t);
    }
}

void draw_start_logo(int x, int y) {
    int colour = (logic_clock % 8) * 4 + 3;
    draw_model_packed_colour(x, y, START_LOGO_VERTICES, START_LOGO_EDGES, START_LOGO_K1, START_LOGO_K1,
                             START_LOGO_E1, 0, colour);
}

void draw_title_logo(int x, int y) {
    draw_model_packed_colour(x, y, TITLE_LOGO_VERTICES, TITLE_LOGO_EDGES, TITLE_LOGO_K1, TITLE_LOGO_K1,
                             TITLE_LOGO_E1, 0, 0x07);
}

void draw_skyline(int x, int y) {
    draw_model(x, y, SKYLINE_VERTICES, SKYLINE_EDGES, SKYLINE_K1, SKYLINE_K1, SKYLINE_E1, 0);
}

void draw_title() {
    platform_clear();
    if (intro_countdown != 0) {
        draw_intro(intro_countdown);
    } else {
        draw_main_view();
    }
}
