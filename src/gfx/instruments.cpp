// The instrument layer over the play field: game-over sign, radar, world strip, altimeter, labels, prompts.
#include "gfx/instruments.h"

#include <cmath>
#include <cstdlib>

#include "core/main_loop.h"
#include "data/instrument_models.h"
#include "gfx/model.h"
#include "platform/platform.h"
#include "world/mother_ship.h"
#include "world/player.h"
#include "world/spatial_grid.h"

// Reset to 0 both when it arms the descend prompt and on every frame the prompt shows, so counting
// starts again afterwards.
int high_altitude_count = 0;
// Set to 120 in draw_instruments and lowered by one on each drawn frame the prompt shows.
int descend_prompt_timer = 0;

namespace {

// World units per radar pixel; with the ±30-pixel window only objects within 4500 units either
// side appear, e.g. an offset of 3000 lands 20 pixels right of the centre.
constexpr float RADAR_UNITS_PER_PIXEL = 150.0f;
constexpr int RADAR_X = 40;
// Height at which the altimeter bar reaches its top; greater heights are held there.
constexpr float ALTIMETER_TOP_HEIGHT = 10000.0f;

// Draws a one-keyframe picture still, in one packed colour.
void draw_picture(int x, int y, int vertices, int edges, const ModelVertex* points, const ModelEdge* lines,
                  int colour) {
    // Both keyframes are the same points and t is 0, so the blend leaves the picture unchanged.
    draw_model_packed_colour(x, y, vertices, edges, points, points, lines, 0, colour);
}

// Truncates toward zero to an int, as the instruments' coordinates are whole pixels.
float whole(float v) { return std::trunc(v); }

}  // namespace

void draw_game_over(int x, int y) {
    draw_picture(x, y, GAME_OVER_VERTICES, GAME_OVER_EDGES, GAME_OVER_K1, GAME_OVER_E1, 224);
}

void draw_descend_prompt(int x, int y, float t) {
    draw_model_packed_colour(x, y, DESCEND_VERTICES, DESCEND_EDGES, DESCEND_K1, DESCEND_K2, DESCEND_E1, t, 224);
}

void draw_pull_up(int x, int y) {
    // Red bits stay full while blue takes logic_clock & 3 and green logic_clock % 7 (0..6), so the
    // sum never exceeds 251; e.g. clock 10 gives 224 + 2 + 12 = 238, green 3 and blue 2.
    int colour = 224 + (logic_clock & 3) + 4 * (logic_clock % 7);
    draw_picture(x, y, PULL_UP_VERTICES, PULL_UP_EDGES, PULL_UP_K1, PULL_UP_E1, colour);
}

void draw_population_label(int x, int y) {
    draw_picture(x, y, POPULATION_LABEL_VERTICES, POPULATION_LABEL_EDGES, POPULATION_LABEL_K1, POPULATION_LABEL_E1,
                 128);
}

void draw_ammo_label(int x, int y) {
    draw_picture(x, y, AMMO_LABEL_VERTICES, AMMO_LABEL_EDGES, AMMO_LABEL_K1, AMMO_LABEL_E1, 144);
}

void draw_shield_label(int x, int y) {
    draw_picture(x, y, SHIELD_LABEL_VERTICES, SHIELD_LABEL_EDGES, SHIELD_LABEL_K1, SHIELD_LABEL_E1, 2);
}

void draw_radar() {
    const int h = platform_screen_height();
    const float centre_y = static_cast<float>(h - 30);
    // Takes the shorter way round the 65536-wide world, e.g. pad at 65000 and craft at 100 gives
    // 64900, then -636.
    float tdx = recharge_pad.x - player.x;
    if (tdx > 32768) tdx -= 65536;
    if (tdx < -32768) tdx += 65536;
    float tdy = recharge_pad.y - player.y;
    float dist = std::sqrt(tdx * tdx + tdy * tdy);

    for (int i = 0; i < active_count; i++) {
        const Entity* e = active_list[i];
        // Cast truncates toward zero; it is subtracted from the bottom row because screen y grows
        // downward.
        int ry = static_cast<int>((e->y - player.y) / RADAR_UNITS_PER_PIXEL);
        float rx = e->x - player.x;
        if (rx > 32768) rx -= 65536;
        if (rx < -32768) rx += 65536;
        rx /= RADAR_UNITS_PER_PIXEL;
        // The negated range test also drops a NaN offset.
        if (e->hit != 0 || !(rx > -30 && rx < 30)) continue;
        float y = static_cast<float>(h - 30 - ry);
        // A one-pixel dash, columns truncated to whole pixels.
        platform_line(whole(rx + RADAR_X), y, whole(rx + (RADAR_X + 1)), y, 255, 0, 0);
    }

    // At the pad itself the direction is undefined: the arrow is left out.
    if (!(dist > 0)) return;
    // The base corners lie 5 pixels either side of the radar centre across the pointing direction,
    // and the tip 30 pixels along it; y terms flip sign because screen y grows downward.
    float ux = tdx / dist, uy = tdy / dist;
    float base1_x = whole(RADAR_X + 5 * uy), base1_y = whole(centre_y + 5 * ux);
    float base2_x = whole(RADAR_X - 5 * uy), base2_y = whole(centre_y - 5 * ux);
    float tip_x = whole(RADAR_X + 30 * ux), tip_y = whole(centre_y - 30 * uy);
    platform_line(base1_x, base1_y, tip_x, tip_y, 36, 218, 0);
    platform_line(base2_x, base2_y, tip_x, tip_y, 36, 218, 0);
    platform_line(base1_x, base1_y, base2_x, base2_y, 36, 218, 0);
}

void draw_world_strip() {
    const int h = platform_screen_height();
    const float y = static_cast<float>(h - 5);
    int full_r, full_g, full_b, empty_r, empty_g, empty_b;
    packed_colour_rgb(224, &full_r, &full_g, &full_b);
    packed_colour_rgb(56, &empty_r, &empty_g, &empty_b);
    for (int i = 0; i < GRID_COLUMNS; i++) {
        // Integer division spreads the columns over a 70-pixel strip from x 5, e.g. column 32
        // lands at 40.
        float x = static_cast<float>(5 + (70 * i) / 64);
        if (grid_count[i] > 0) {
            platform_line(x, y, x + 1, y, full_r, full_g, full_b);
        } else {
            platform_line(x, y, x + 1, y, empty_r, empty_g, empty_b);
        }
    }
    // Uses the same 70-pixel scale for the whole 65536-unit world, e.g. x 32768 gives 40.
    float sx = whole(player.x * 70 / 65536 + 5);
    platform_line(sx, static_cast<float>(h - 8), sx, static_cast<float>(h - 2), 36, 218, 0);
}

void draw_altimeter() {
    const int w = platform_screen_width();
    const int h = platform_screen_height();
    // Integer arithmetic; e.g. a screen 480 high gives 800 * 450 / 10000 = 36, so the mark sits at
    // 475 - 36 = 439.
    float ym = static_cast<float>((h - 5) - (800 * (h - 30)) / 10000);
    platform_line(static_cast<float>(w - 7), ym, static_cast<float>(w - 3), ym, 0, 145, 0);
    float height = player.y;
    if (height > ALTIMETER_TOP_HEIGHT) height = ALTIMETER_TOP_HEIGHT;
    // E.g. height 5000 on a 480-high screen: 475 - 5000 * 450 / 10000 = 250.
    float yb = whole(static_cast<float>(h - 5) - height * static_cast<float>(h - 30) / ALTIMETER_TOP_HEIGHT);
    platform_line(static_cast<float>(w - 5), static_cast<float>(h - 5), static_cast<float>(w - 5), yb, 109, 0, 0);
}

void draw_instruments() {
    const int w = platform_screen_width();
    const int h = platform_screen_height();
    // Drawn first, so every other instrument is drawn over it.
    if (player.strength <= 0) draw_game_over(w / 2, h / 2);
    draw_radar();
    draw_world_strip();
    draw_altimeter();
    draw_population_label(80, 60);
    draw_ammo_label(w - 80, 60);
    draw_shield_label(w / 2, 60);

    float height = player.y;
    // Counts drawn frames, not logic steps: more than 300 frames above 2000 arms the prompt for
    // 120 frames.
    if (height > 2000) {
        high_altitude_count += 1;
        if (high_altitude_count > 300) {
            descend_prompt_timer = 120;
            high_altitude_count = 0;
        }
    } else if (height > 400 && height + 120 * player.vy < 0) {
        draw_pull_up(w / 2, h / 2);
    }
    if (descend_prompt_timer != 0 || height > 10000) {
        // t falls from 1 at clock % 33 = 0 to 0 at 16 and back to 1 at 32, so the prompt swings
        // between its keyframes.
        float t = static_cast<float>(std::abs((logic_clock % 33) - 16)) / 16.0f;
        draw_descend_prompt(w / 2, h / 2, t);
        high_altitude_count = 0;
        if (descend_prompt_timer != 0) descend_prompt_timer -= 1;
    }
}
