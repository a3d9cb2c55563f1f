// Turns the headless backend's recorded primitives into pixels, and writes pictures as PNG files.
#pragma once

// An RGB picture in memory, rows from the top.
struct Canvas {
    int width;
    int height;
    unsigned char* pixels;  // width * height * 3 bytes
};

// Makes a canvas filled with one colour; free it with canvas_free.
Canvas canvas_make(int width, int height, int red, int green, int blue);
// Releases a canvas's pixels.
void canvas_free(Canvas* c);
// Fills a rectangle with one colour.
void canvas_fill(Canvas* c, int x, int y, int w, int h, int red, int green, int blue);
// Draws the recorded primitives, each point mapped to (offset_x + scale * x, offset_y + scale * y).
void canvas_draw_records(Canvas* c, float offset_x, float offset_y, float scale);
// The box (min x, min y, max x, max y) of the recorded lines' points; 0 when nothing was recorded.
int recorded_bounds(float* min_x, float* min_y, float* max_x, float* max_y);
// Writes the canvas as a PNG file; 0 on failure.
int canvas_write_png(const Canvas* c, const char* path);
