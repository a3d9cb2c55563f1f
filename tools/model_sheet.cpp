// The model sheet: every model of the game, each keyframe and edge list, labelled, in one PNG.
// Also renders the game's icon from the craft model: model-sheet --icon SIZE OUT.png, or with --table as C++
// source of the window's icon (OUT.inc).
#include <cstdio>

#include "data/craft_models.h"
#include "data/digit_models.h"
#include "data/ground_models.h"
#include "data/instrument_models.h"
#include "data/ship_models.h"
#include "data/title_models.h"
#include "gfx/font.h"
#include "gfx/model.h"
#include "platform/headless/headless.h"
#include "command_line.h"
#include "raster.h"

namespace {

// Chooses one of background_rgb's three colours; SheetEntry.background and strip's bg hold one of
// these values.
enum Background { SKY, NIGHT, BLACK };

// One picture of the sheet: a model drawn from keyframe a to b by t with one edge list.
struct SheetEntry {
    const char* label;
    int vertices;
    int edges;
    const ModelVertex* a;
    const ModelVertex* b;
    const ModelEdge* lines;
    float t;
    int packed;       // packed colour, or -1 for the edges' own colours
    int background;
};

// Each entry draws keyframe a blended toward b by t. Every entry but CRAFT CRASHING sets a equal
// to b with t 0, so one keyframe is drawn as it is; CRAFT CRASHING passes K2, K3 and 0.5 to show
// the midpoint. Cells are laid out in this order, left to right and then down, COLUMNS to a row.
const SheetEntry ENTRIES[] = {
    {"CRAFT K ONE E ONE", CRAFT_VERTICES, CRAFT_EDGES, CRAFT_K1, CRAFT_K1, CRAFT_E1, 0, -1, SKY},
    {"CRAFT K TWO E TWO", CRAFT_VERTICES, CRAFT_EDGES, CRAFT_K2, CRAFT_K2, CRAFT_E2, 0, -1, SKY},
    {"CRAFT WRECK", CRAFT_VERTICES, CRAFT_EDGES, CRAFT_K3, CRAFT_K3, CRAFT_E2, 0, -1, SKY},
    {"CRAFT CRASHING", CRAFT_VERTICES, CRAFT_EDGES, CRAFT_K2, CRAFT_K3, CRAFT_E2, 0.5f, -1, SKY},
    {"BOMB K ONE", BOMB_VERTICES, BOMB_EDGES, BOMB_K1, BOMB_K1, BOMB_E1, 0, -1, SKY},
    {"BOMB K TWO", BOMB_VERTICES, BOMB_EDGES, BOMB_K2, BOMB_K2, BOMB_E2, 0, -1, SKY},
    {"MOTHER SHIP E ONE", SHIP_VERTICES, SHIP_EDGES, SHIP_K1, SHIP_K1, SHIP_E1, 0, -1, NIGHT},
    {"MOTHER SHIP E TWO", SHIP_VERTICES, SHIP_EDGES, SHIP_K2, SHIP_K2, SHIP_E2, 0, -1, NIGHT},
    {"RECHARGE PAD", PAD_VERTICES, PAD_EDGES, PAD_K1, PAD_K1, PAD_E1, 0, -1, NIGHT},
    {"HUMAN WALK ONE", HUMAN_VERTICES, HUMAN_EDGES, HUMAN_K1, HUMAN_K1, HUMAN_E1, 0, -1, SKY},
    {"HUMAN WALK TWO", HUMAN_VERTICES, HUMAN_EDGES, HUMAN_K2, HUMAN_K2, HUMAN_E2, 0, -1, SKY},
    {"HUMAN WALK THREE", HUMAN_VERTICES, HUMAN_EDGES, HUMAN_K3, HUMAN_K3, HUMAN_E3, 0, -1, SKY},
    {"HUMAN WALK FOUR", HUMAN_VERTICES, HUMAN_EDGES, HUMAN_K4, HUMAN_K4, HUMAN_E4, 0, -1, SKY},
    {"HUMAN REELING", HUMAN_VERTICES, HUMAN_EDGES, HUMAN_K5, HUMAN_K5, HUMAN_E5, 0, -1, SKY},
    {"HUMAN LYING", HUMAN_VERTICES, HUMAN_EDGES, HUMAN_K6, HUMAN_K6, HUMAN_E6, 0, -1, SKY},
    {"GLIDER K ONE", GLIDER_VERTICES, GLIDER_EDGES, GLIDER_K1, GLIDER_K1, GLIDER_E1, 0, -1, SKY},
    {"GLIDER K TWO", GLIDER_VERTICES, GLIDER_EDGES, GLIDER_K2, GLIDER_K2, GLIDER_E2, 0, -1, SKY},
    {"GLIDER WRECK", GLIDER_VERTICES, GLIDER_EDGES, GLIDER_K3, GLIDER_K3, GLIDER_E3, 0, -1, SKY},
    {"TREE STANDING", TREE_VERTICES, TREE_EDGES, TREE_K1, TREE_K1, TREE_E1, 0, -1, SKY},
    {"TREE TIPPING", TREE_VERTICES, TREE_EDGES, TREE_K2, TREE_K2, TREE_E2, 0, -1, SKY},
    {"TREE LYING", TREE_VERTICES, TREE_EDGES, TREE_K3, TREE_K3, TREE_E3, 0, -1, SKY},
    {"FIR STANDING", FIR_VERTICES, FIR_EDGES, FIR_K1, FIR_K1, FIR_E1, 0, -1, SKY},
    {"FIR TIPPING", FIR_VERTICES, FIR_EDGES, FIR_K2, FIR_K2, FIR_E2, 0, -1, SKY},
    {"FIR LYING", FIR_VERTICES, FIR_EDGES, FIR_K3, FIR_K3, FIR_E3, 0, -1, SKY},
    {"BUILDING", BUILDING_VERTICES, BUILDING_EDGES, BUILDING_K1, BUILDING_K1, BUILDING_E1, 0, -1, SKY},
    {"BUILDING BREAKING", BUILDING_VERTICES, BUILDING_EDGES, BUILDING_K2, BUILDING_K2, BUILDING_E2, 0, -1, SKY},
    {"BUILDING LEANING", BUILDING_VERTICES, BUILDING_EDGES, BUILDING_K3, BUILDING_K3, BUILDING_E3, 0, -1, SKY},
    {"BUILDING RUBBLE", BUILDING_VERTICES, BUILDING_EDGES, BUILDING_K4, BUILDING_K4, BUILDING_E4, 0, -1, SKY},
    {"GAME OVER", GAME_OVER_VERTICES, GAME_OVER_EDGES, GAME_OVER_K1, GAME_OVER_K1, GAME_OVER_E1, 0, 224, SKY},
    {"DESCEND K ONE", DESCEND_VERTICES, DESCEND_EDGES, DESCEND_K1, DESCEND_K1, DESCEND_E1, 0, 224, SKY},
    {"DESCEND K TWO", DESCEND_VERTICES, DESCEND_EDGES, DESCEND_K2, DESCEND_K2, DESCEND_E1, 0, 224, SKY},
    {"PULL UP", PULL_UP_VERTICES, PULL_UP_EDGES, PULL_UP_K1, PULL_UP_K1, PULL_UP_E1, 0, 236, SKY},
    {"POPULATION LABEL", POPULATION_LABEL_VERTICES, POPULATION_LABEL_EDGES, POPULATION_LABEL_K1,
     POPULATION_LABEL_K1, POPULATION_LABEL_E1, 0, 128, SKY},
    {"AMMO LABEL", AMMO_LABEL_VERTICES, AMMO_LABEL_EDGES, AMMO_LABEL_K1, AMMO_LABEL_K1, AMMO_LABEL_E1, 0, 144, SKY},
    {"SHIELD LABEL", SHIELD_LABEL_VERTICES, SHIELD_LABEL_EDGES, SHIELD_LABEL_K1, SHIELD_LABEL_K1, SHIELD_LABEL_E1, 0,
     2, SKY},
    {"TITLE LETTERING", TITLE_LOGO_VERTICES, TITLE_LOGO_EDGES, TITLE_LOGO_K1, TITLE_LOGO_K1, TITLE_LOGO_E1, 0, 0x07,
     BLACK},
    {"START PROMPT", START_LOGO_VERTICES, START_LOGO_EDGES, START_LOGO_K1, START_LOGO_K1, START_LOGO_E1, 0, 0x13,
     BLACK},
    {"SKYLINE", SKYLINE_VERTICES, SKYLINE_EDGES, SKYLINE_K1, SKYLINE_K1, SKYLINE_E1, 0, -1, BLACK},
    {"DOVE RAISED", DOVE_VERTICES, DOVE_EDGES, DOVE_K1, DOVE_K1, DOVE_E1, 0, -1, BLACK},
    {"DOVE LEVEL", DOVE_VERTICES, DOVE_EDGES, DOVE_K2, DOVE_K2, DOVE_E2, 0, -1, BLACK},
    {"DOVE LOWERED", DOVE_VERTICES, DOVE_EDGES, DOVE_K3, DOVE_K3, DOVE_E3, 0, -1, BLACK},
};

// Sheet geometry in pixels. Each cell is CELL_W by CELL_H with a LABEL_H bar at its bottom, and
// each strip below the grid is STRIP_H tall and also ends in a LABEL_H bar.
constexpr int CELL_W = 300;
constexpr int CELL_H = 230;
constexpr int COLUMNS = 6;
constexpr int LABEL_H = 30;
constexpr int STRIP_H = 120;

// The same colours return in write_icon: that canvas is NIGHT's 16,16,56, and the recoloured body
// is SKY's 212,212,252. Any value other than SKY or NIGHT gives black.
void background_rgb(int b, int* r, int* g, int* bl) {
    if (b == SKY) {
        *r = 212; *g = 212; *bl = 252;
    } else if (b == NIGHT) {
        *r = 16; *g = 16; *bl = 56;
    } else {
        *r = 0; *g = 0; *bl = 0;
    }
}

// Draws the recorded primitives into a box of the canvas, centred, shrunk only when too large.
void place_recording(Canvas* c, int x, int y, int w, int h) {
    float x0, y0, x1, y1;
    // The box is measured from the recorded lines only, so a recording that holds no line draws
    // nothing here.
    if (!recorded_bounds(&x0, &y0, &x1, &y1)) return;
    float scale = 3;  // small models are enlarged up to three times, large ones shrunk to fit
    // Each axis's scale fits the bounds, widened by one, into the box less 8 pixels on each side.
    // A cell's box is 296 by 196: a model 40 wide gives sx = 280 / 41, about 6.8, so the cap of 3
    // holds; a model 400 wide gives 280 / 401, about 0.70.
    float sx = static_cast<float>(w - 16) / (x1 - x0 + 1), sy = static_cast<float>(h - 16) / (y1 - y0 + 1);
    if (sx < scale) scale = sx;
    if (sy < scale) scale = sy;
    // The offsets move the centre of the scaled bounds onto the centre of the box.
    float ox = static_cast<float>(x) + static_cast<float>(w) / 2 - scale * (x0 + x1) / 2;
    float oy = static_cast<float>(y) + static_cast<float>(h) / 2 - scale * (y0 + y1) / 2;
    canvas_draw_records(c, ox, oy, scale);
}

// Writes a label in the game's own font at the bottom of a cell.
void label(Canvas* c, int x, int y, const char* text) {
    // The records are cleared first so that only the label's own primitives are drawn, at scale 1
    // with (x, y) as the origin; callers pass a y 8 pixels above the bottom of a cell or strip.
    headless_clear_records();
    draw_text(0, 0, 252, text, text, 0);
    canvas_draw_records(c, static_cast<float>(x), static_cast<float>(y), 1);
}

void draw_entry(const SheetEntry& e) {
    // A packed colour of 0 or more draws every edge in that one colour; -1 keeps the colours held
    // in the edge lists.
    if (e.packed >= 0) {
        draw_model_packed_colour(0, 0, e.vertices, e.edges, e.a, e.b, e.lines, e.t, e.packed);
    } else {
        draw_model(0, 0, e.vertices, e.edges, e.a, e.b, e.lines, e.t);
    }
}

// Draws an animation strip: frames of a model's keyframe cycle, as the game blends them.
void strip(Canvas* c, int y, const char* text, int frames, int vertices, int edges,
           const ModelVertex* const* keys, const ModelEdge* const* lines, int keys_in_cycle, int packed, int bg) {
    int r, g, b;
    background_rgb(bg, &r, &g, &b);
    // The strip spans the whole canvas width. The frames share it less 10 pixels at each end, so
    // 16 frames on the 1800-wide sheet get 111 pixels each.
    canvas_fill(c, 0, y, c->width, STRIP_H, r, g, b);
    int step = (c->width - 20) / frames;
    for (int f = 0; f < frames; f++) {
        // pos walks the cycle evenly. With 16 frames and 4 keys, frame 6 has pos 1.5, so it blends
        // keys[1] halfway toward keys[2] with lines[1]; the modulo makes the last key blend back
        // into keys[0].
        float pos = static_cast<float>(f) * static_cast<float>(keys_in_cycle) / static_cast<float>(frames);
        int k = static_cast<int>(pos);
        float t = pos - static_cast<float>(k);
        // Each frame is recorded alone, because place_recording sizes and centres whatever has
        // been recorded.
        headless_clear_records();
        if (packed >= 0) {
            draw_model_packed_colour(0, 0, vertices, edges, keys[k], keys[(k + 1) % keys_in_cycle], lines[k], t,
                                     packed);
        } else {
            draw_model(0, 0, vertices, edges, keys[k], keys[(k + 1) % keys_in_cycle], lines[k], t);
        }
        place_recording(c, 10 + f * step, y, step, STRIP_H - LABEL_H);
    }
    // The label bar is filled after the frames, so it covers any frame that spills into it.
    canvas_fill(c, 0, y + STRIP_H - LABEL_H, c->width, LABEL_H, 0, 0, 0);
    label(c, 10, y + STRIP_H - 8, text);
}

int write_sheet(const char* path) {
    // The grid has as many rows as the entries need, rounded up. 41 entries in 6 columns give 7
    // rows, so the canvas is 1800 by 7 * 230 + 4 * 120 = 2090 pixels.
    const int count = static_cast<int>(sizeof ENTRIES / sizeof ENTRIES[0]);
    const int rows = (count + COLUMNS - 1) / COLUMNS;
    const int strips = 4;
    Canvas c = canvas_make(CELL_W * COLUMNS, CELL_H * rows + STRIP_H * strips, 40, 40, 40);
    for (int i = 0; i < count; i++) {
        int x = (i % COLUMNS) * CELL_W, y = (i / COLUMNS) * CELL_H;
        int r, g, b;
        background_rgb(ENTRIES[i].background, &r, &g, &b);
        // Insetting each cell by 2 pixels leaves a 4-pixel gutter of the canvas's dark grey
        // between neighbouring cells.
        canvas_fill(&c, x + 2, y + 2, CELL_W - 4, CELL_H - 4, r, g, b);
        headless_clear_records();
        draw_entry(ENTRIES[i]);
        // The model's box stops above the label bar, so a model is never drawn under its label.
        place_recording(&c, x + 2, y + 2, CELL_W - 4, CELL_H - LABEL_H - 4);
        canvas_fill(&c, x + 2, y + CELL_H - LABEL_H - 2, CELL_W - 4, LABEL_H, 0, 0, 0);
        label(&c, x + 8, y + CELL_H - 8, ENTRIES[i].label);
    }
    int y = CELL_H * rows;
    // The four walking keys loop from K1 to K4 and back to K1 through strip's modulo.
    const ModelVertex* walk[4] = {HUMAN_K1, HUMAN_K2, HUMAN_K3, HUMAN_K4};
    const ModelEdge* walk_lines[4] = {HUMAN_E1, HUMAN_E2, HUMAN_E3, HUMAN_E4};
    strip(&c, y, "HUMAN WALK CYCLE", 16, HUMAN_VERTICES, HUMAN_EDGES, walk, walk_lines, 4, -1, SKY);
    // The dove's cycle repeats K2, so the wing goes raised, level, lowered, level and back to
    // raised. With 12 frames and 4 keys, frame 9 has pos 3 and blends keys[3], DOVE_K2, into
    // keys[0], DOVE_K1.
    const ModelVertex* dove[4] = {DOVE_K1, DOVE_K2, DOVE_K3, DOVE_K2};
    const ModelEdge* dove_lines[4] = {DOVE_E1, DOVE_E2, DOVE_E3, DOVE_E2};
    strip(&c, y + STRIP_H, "DOVE WING BEAT", 12, DOVE_VERTICES, DOVE_EDGES, dove, dove_lines, 4, -1, BLACK);
    const ModelVertex* digits[10];
    const ModelEdge* digit_lines[10];
    // The digit arrays are copied into plain pointer arrays so that the rolls below can reach the
    // next digit by index.
    for (int d = 0; d < 10; d++) {
        digits[d] = DIGIT_POINTS[d];
        digit_lines[d] = DIGIT_EDGES[d];
    }
    // The digit rolls: each digit blends into the next with its own lines, as the status line rolls.
    int r, g, b;
    background_rgb(SKY, &r, &g, &b);
    for (int row = 0; row < 2; row++) {
        // The two digit rows follow the two animation strips, at the third and fourth strip
        // heights below the grid.
        int yy = y + STRIP_H * (2 + row);
        canvas_fill(&c, 0, yy, c.width, STRIP_H, r, g, b);
        for (int f = 0; f < 20; f++) {
            // Each digit gets four frames, at t 0, 0.25, 0.5 and 0.75. On row 0, frame 7 is digit
            // 1 blended three quarters toward 2. Row 1 covers 5 to 9, and 9 blends into 0 through
            // the modulo.
            int d = row * 5 + f / 4;
            float t = static_cast<float>(f % 4) * 0.25f;
            headless_clear_records();
            draw_model_packed_colour(0, 0, 8, DIGIT_EDGE_COUNT[d], digits[d], digits[(d + 1) % 10], digit_lines[d],
                                     t, 224);
            // Twenty frames of 88 pixels starting at x 10 end at 1770, inside the 1800-wide sheet.
            place_recording(&c, 10 + f * 88, yy, 88, STRIP_H - LABEL_H);
        }
        canvas_fill(&c, 0, yy + STRIP_H - LABEL_H, c.width, LABEL_H, 0, 0, 0);
        label(&c, 10, yy + STRIP_H - 8, row == 0 ? "DIGIT ROLLS ZERO TO FIVE" : "DIGIT ROLLS FIVE TO ZERO");
    }
    // The canvas is freed whether or not the PNG was written; the result is 1 on success and 0 on
    // failure.
    int ok = canvas_write_png(&c, path);
    canvas_free(&c);
    return ok;
}

// Writes the canvas as C++ source: the window's icon as the desktop's icon property has it, its width, its height,
// then one 0xAARRGGBB value per pixel, rows from the top.
int write_icon_table(const Canvas* c, const char* path) {
    FILE* f = std::fopen(path, "w");
    if (!f) return 0;
    // The comment written at the top of the file records the icon's size and the options that
    // produced it.
    std::fprintf(f, "// The game's icon on its window, drawn by model-sheet --icon %d --table: size, then ARGB pixels.\n",
                 c->width);
    std::fprintf(f, "constexpr unsigned long WINDOW_ICON[] = {%d, %d,", c->width, c->height);
    // Each pixel's three bytes become one value with alpha 0xff, so the icon is fully opaque. A
    // line break and indent start every eighth value, and C++ allows the trailing comma before the
    // closing brace.
    for (int i = 0; i < c->width * c->height; i++) {
        const unsigned char* p = &c->pixels[3 * i];
        std::fprintf(f, "%s0xff%02x%02x%02x,", i % 8 ? " " : "\n    ", p[0], p[1], p[2]);
    }
    std::fprintf(f, "\n};\n");
    // fclose's result counts, because buffered writes can first fail when the file is closed.
    return std::fclose(f) == 0;
}

// The icon: the craft over a night sky with the mother ship's glow, filling a square; as a picture, or as a table.
int write_icon(int size, const char* path, int table) {
    Canvas c = canvas_make(size, size, 16, 16, 56);
    headless_clear_records();
    // The craft's first keyframe with its first edge list, the same picture as the sheet's first
    // cell.
    draw_model(0, 0, CRAFT_VERTICES, CRAFT_EDGES, CRAFT_K1, CRAFT_K1, CRAFT_E1, 0);
    float x0, y0, x1, y1;
    recorded_bounds(&x0, &y0, &x1, &y1);
    // Only the width sets the scale, so the craft spans 86% of the square from side to side. For
    // size 64 and a craft 50 wide, the scale is 55.04 / 50, about 1.1; the height follows the
    // craft's own shape.
    float scale = static_cast<float>(size) * 0.86f / (x1 - x0);
    float ox = static_cast<float>(size) / 2 - scale * (x0 + x1) / 2;
    float oy = static_cast<float>(size) / 2 - scale * (y0 + y1) / 2;
    // The body is drawn black against the day sky in the game; on the icon's night sky it is drawn pale.
    for (int i = 0; i < headless_record_count(); i++) {
        // The records are changed in place before they are drawn. Only pure black is replaced, so
        // coloured lines keep their colours.
        DrawRecord* r = const_cast<DrawRecord*>(headless_record(i));
        if (r->red == 0 && r->green == 0 && r->blue == 0) {
            r->red = 212;
            r->green = 212;
            r->blue = 252;
        }
    }
    // Larger icons draw each line twice, so the lines keep their weight when the picture is scaled up.
    for (int pass = 0; pass < (size >= 64 ? 2 : 1); pass++) canvas_draw_records(&c, ox, oy, scale);
    // table chooses the C++ source form over the PNG; either writer returns 1 on success.
    int ok = table ? write_icon_table(&c, path) : canvas_write_png(&c, path);
    canvas_free(&c);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // 0 means no --icon, so the sheet is drawn. A size that is given must lie from 16 to 1024, and
    // the long long target makes this an OPTION_LONG_LONG option.
    long long icon_size = 0;
    int table = 0;
    const ToolOption options[] = {
        number_option("--icon", "SIZE", &icon_size, 16, 1024, "draws the game's icon, SIZE pixels square, instead"),
        flag_option("--table", &table, "with --icon, writes the icon as C++ source for the game's window"),
    };
    const ToolCommandLine line = {"model-sheet",
                                  "Draws every line model of the game, each keyframe and pose, labelled, into one PNG\n"
                                  "picture; with --icon, the game's icon (the craft over a night sky) instead.\n",
                                  options, sizeof options / sizeof options[0], "OUT.png", 1};
    const char* out = nullptr;
    // The one operand, the output path, is stored in out. A status of 0 or more, from help or an
    // error, ends the tool with that status.
    const int status = read_command_line(&line, argc, argv, &out);
    if (status >= 0) return status;

    headless_reset();
    // --table without --icon is a usage error with status 2. It is checked after reading, because
    // the options may come in either order.
    if (table && !icon_size) return command_line_error(&line, "--table needs --icon", nullptr);
    const int ok = icon_size ? write_icon(static_cast<int>(icon_size), out, table) : write_sheet(out);
    if (!ok) {
        // The tool exits with 1 rather than 2, because the command line was valid and only the
        // writing failed.
        std::fprintf(stderr, "model-sheet: cannot write %s\n", out);
        return 1;
    }
    return 0;
}
