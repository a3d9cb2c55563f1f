// The game screen: camera, backdrop, the world's records and the end-phase pages.
#include "gfx/game_screen.h"

#include <cmath>

#include "core/game.h"
#include "core/readouts.h"
#include "gfx/font.h"
#include "gfx/instruments.h"
#include "platform/platform.h"
#include "screens/pages.h"
#include "world/bomb.h"
#include "world/mother_ship.h"
#include "world/player.h"
#include "world/spatial_grid.h"

SkyColour sky_colour = {0, 0, 0};
CameraLead camera_lead = {0, 0};

namespace {

constexpr int STARS_FROM_LEVEL = 49;  // sky level from which the stars show

// Converts a float to an int, truncating toward zero; values beyond the int range are held at its ends.
int truncate_to_int(float v) {
    if (!(v > -2147483520.0f)) return v != v ? 0 : -2147483520;
    if (v > 2147483520.0f) return 2147483520;
    return static_cast<int>(v);
}

// Draws a record through its own draw operation at the screen position of its origin.
void draw_record(Entity* e, int camera_x, int camera_y) {
    int sx, sy;
    world_to_screen(e->x, e->y, camera_x, camera_y, &sx, &sy);
    if (e->draw) e->draw(e, sx, sy);
}

// Draws a read-out digit at a fixed place of the status line.
void draw_digit_at(Entity* digit, int x) {
    if (digit->draw) digit->draw(digit, x, 25);
}

// Eases one axis of the camera lead one unit towards its target.
void ease(float* lead, float target) {
    if (*lead < target) *lead += 1;
    if (*lead > target) *lead -= 1;
}

}  // namespace

void world_to_screen(float x, float y, int camera_x, int camera_y, int* screen_x, int* screen_y) {
    int dx = truncate_to_int(x - static_cast<float>(camera_x));
    if (dx > 32768) dx -= 65536;
    if (dx < -32768) dx += 65536;
    int dy = truncate_to_int(y - static_cast<float>(camera_y));
    *screen_x = platform_screen_width() / 2 + dx;
    *screen_y = platform_screen_height() / 2 - dy;
}

void draw_world(int camera_x, int camera_y) {
    draw_record(&mother_ship, camera_x, camera_y);
    draw_record(&player, camera_x, camera_y);
    draw_record(&recharge_pad, camera_x, camera_y);
    for (int i = 0; i < bomb_count; i++) draw_record(&bomb_table[i], camera_x, camera_y);
    for (int i = 0; i < active_count; i++) draw_record(active_list[i], camera_x, camera_y);
    const int w = platform_screen_width();
    for (int i = 0; i < 4; i++) draw_digit_at(&population_readout[i], 20 + 40 * i);
    for (int i = 0; i < 3; i++) draw_digit_at(&shield_readout[i], w / 2 - 60 + 40 * i);
    for (int i = 0; i < 4; i++) draw_digit_at(&energy_readout[i], w - 150 + 40 * i);
}

void draw_game_screen() {
    const int w = platform_screen_width();
    const int h = platform_screen_height();
    if (end_timer != 0) {
        if (end_timer >= 300) {
            draw_credits();
            return;
        }
        draw_text(w / 3, h / 2 - 15, 3, "DORUD AGAIN AT LAST", "DORUD AGAIN AT LAST", 0);
        draw_text(w / 3, h / 2 + 15, 3, "  CONGRATULATIONS", "  CONGRATULATIONS", 0);
        return;
    }

    ease(&camera_lead.x, 5 * player.vx);
    ease(&camera_lead.y, 4 * player.vy);
    const int camera_x = truncate_to_int(player.x + camera_lead.x);
    const int camera_y = truncate_to_int(player.y + camera_lead.y);

    const int g = truncate_to_int((player.y - 500) / 200);
    if (g >= 0 && g <= 63) {
        int level = 53 - g > 0 ? 53 - g : 0;
        sky_colour.red = static_cast<unsigned char>(level);
        sky_colour.green = static_cast<unsigned char>(level);
        sky_colour.blue = static_cast<unsigned char>(63 - g);
    }

    // The ground line's screen y; far above the ground it lies below the screen and the sky fills it all.
    const float ground = static_cast<float>(h / 2) + static_cast<float>(camera_y);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float sky[8] = {fw, 0, 0, 0, 0, ground, fw, ground};
    platform_quad(sky, 4 * sky_colour.red, 4 * sky_colour.green, 4 * sky_colour.blue);
    const float earth[8] = {fw, ground, 0, ground, 0, fh, fw, fh};
    platform_quad(earth, 0, 0, 0);

    platform_disk(w / 2 - camera_x + 1000, h / 2 + camera_y - 9250, 0, 200, 31, 1, 255, 255, 200);

    if (g >= STARS_FROM_LEVEL) {
        static float points[2 * STAR_COUNT];
        int n = 0;
        for (int i = 0; i < STAR_COUNT; i++) {
            if (star_y[i] > static_cast<float>(h + 10100)) {
                points[2 * n] = star_x[i] - player.x;
                points[2 * n + 1] = player.y - star_y[i];
                n += 1;
            }
        }
        platform_points(n, points, 3.0f, 255, 255, 0);
    }

    draw_world(camera_x, camera_y);
    draw_instruments();
}
