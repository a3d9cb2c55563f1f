// Turns the headless backend's recorded primitives into pixels, and writes pictures as PNG files.
#include "raster.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/headless/headless.h"

Canvas canvas_make(int width, int height, int red, int green, int blue) {
    // Pixels are packed RGB, 3 bytes each, with rows from the top; the size is multiplied as
    // size_t.
    Canvas c{width, height, static_cast<unsigned char*>(std::malloc(static_cast<size_t>(width) * height * 3))};
    canvas_fill(&c, 0, 0, width, height, red, green, blue);
    return c;
}

void canvas_free(Canvas* c) {
    std::free(c->pixels);
    // Setting pixels to null makes a second canvas_free harmless, because free ignores a null
    // pointer.
    c->pixels = nullptr;
}

// Blends a colour into one pixel with coverage a (0..1).
static void plot(Canvas* c, int x, int y, int red, int green, int blue, float a) {
    // Pixels outside the canvas and zero coverage are skipped, so callers may draw past the edges.
    // Coverage above 1 is capped, so overlapping samples saturate instead of overshooting.
    if (x < 0 || y < 0 || x >= c->width || y >= c->height || a <= 0) return;
    if (a > 1) a = 1;
    unsigned char* p = &c->pixels[(static_cast<size_t>(y) * c->width + x) * 3];
    // Each channel moves fraction a of the way toward the new colour and is truncated: at a = 0.5,
    // a channel at 0 drawn with 200 becomes 100.
    p[0] = static_cast<unsigned char>(static_cast<float>(p[0]) + static_cast<float>(red - p[0]) * a);
    p[1] = static_cast<unsigned char>(static_cast<float>(p[1]) + static_cast<float>(green - p[1]) * a);
    p[2] = static_cast<unsigned char>(static_cast<float>(p[2]) + static_cast<float>(blue - p[2]) * a);
}

void canvas_fill(Canvas* c, int x, int y, int w, int h, int red, int green, int blue) {
    // Full coverage replaces the colour outright, and plot clips the fill pixel by pixel.
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++) plot(c, i, j, red, green, blue, 1);
}

// An anti-aliased one-pixel line: samples along the line, spreading each sample over its four pixels.
static void line(Canvas* c, float x0, float y0, float x1, float y1, int red, int green, int blue) {
    float dx = x1 - x0, dy = y1 - y0;
    float len = std::sqrt(dx * dx + dy * dy);
    int steps = static_cast<int>(len * 2) + 1;
    for (int s = 0; s <= steps; s++) {
        float t = static_cast<float>(s) / static_cast<float>(steps);
        // Subtracting 0.5 puts pixel centres on whole numbers, so a sample at x 3.5 lands exactly
        // on pixel 3 with fx 0.
        float x = x0 + dx * t - 0.5f, y = y0 + dy * t - 0.5f;
        int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
        float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
        float w = 1.0f;
        // The four bilinear weights of a sample sum to 1. The 1.6 factor and the overlap of
        // neighbouring samples build coverage toward the cap of 1, so a sample at a pixel centre
        // fills that pixel alone: 1.6 is capped to 1.
        plot(c, ix, iy, red, green, blue, w * (1 - fx) * (1 - fy) * 1.6f);
        plot(c, ix + 1, iy, red, green, blue, w * fx * (1 - fy) * 1.6f);
        plot(c, ix, iy + 1, red, green, blue, w * (1 - fx) * fy * 1.6f);
        plot(c, ix + 1, iy + 1, red, green, blue, w * fx * fy * 1.6f);
    }
}

// Fills a convex polygon of n points by scanlines.
static void polygon(Canvas* c, const float* xy, int n, int red, int green, int blue) {
    float min_y = xy[1], max_y = xy[1];
    for (int i = 1; i < n; i++) {
        if (xy[2 * i + 1] < min_y) min_y = xy[2 * i + 1];
        if (xy[2 * i + 1] > max_y) max_y = xy[2 * i + 1];
    }
    // The rows drawn are those whose centres, y + 0.5, lie in the polygon's span: a shape from y 2
    // to 5 fills rows 2, 3 and 4, centres 2.5 to 4.5.
    int y_start = static_cast<int>(std::ceil(min_y - 0.5f)), y_end = static_cast<int>(std::floor(max_y - 0.5f));
    if (y_start < 0) y_start = 0;
    if (y_end >= c->height) y_end = c->height - 1;
    for (int y = y_start; y <= y_end; y++) {
        float sy = static_cast<float>(y) + 0.5f, lo = 1e30f, hi = -1e30f;
        for (int i = 0; i < n; i++) {
            float ax = xy[2 * i], ay = xy[2 * i + 1];
            float bx = xy[2 * ((i + 1) % n)], by = xy[2 * ((i + 1) % n) + 1];
            // The half-open test counts a vertex lying on the scanline for one edge only. It skips
            // horizontal edges, whose ay equals by, so the division below never divides by zero.
            if ((ay <= sy && by > sy) || (by <= sy && ay > sy)) {
                float x = ax + (sy - ay) * (bx - ax) / (by - ay);
                if (x < lo) lo = x;
                if (x > hi) hi = x;
            }
        }
        // For a convex polygon, the lowest and highest crossings bound its single run on the row;
        // with no crossing, lo stays above hi and the row is skipped.
        if (lo > hi) continue;
        // The same centre rule applies across the row: a pixel is filled when its centre, x + 0.5,
        // lies between lo and hi.
        int xs = static_cast<int>(std::ceil(lo - 0.5f)), xe = static_cast<int>(std::floor(hi - 0.5f));
        if (xs < 0) xs = 0;
        if (xe >= c->width) xe = c->width - 1;
        for (int x = xs; x <= xe; x++) plot(c, x, y, red, green, blue, 1);
    }
}

void canvas_draw_records(Canvas* c, float ox, float oy, float scale) {
    const float* xy = headless_coords();
    for (int i = 0; i < headless_record_count(); i++) {
        const DrawRecord* r = headless_record(i);
        // first indexes the shared coordinate array: a line reads 4 floats, a quad 8, and points 2
        // per point.
        const float* p = &xy[r->first];
        if (r->type == PRIM_CLEAR) {
            // A clear fills the whole canvas black, whatever the canvas's own background is.
            canvas_fill(c, 0, 0, c->width, c->height, 0, 0, 0);
        } else if (r->type == PRIM_LINE) {
            line(c, ox + scale * p[0], oy + scale * p[1], ox + scale * p[2], oy + scale * p[3], r->red, r->green,
                 r->blue);
        } else if (r->type == PRIM_QUAD) {
            float q[8];
            for (int k = 0; k < 4; k++) {
                q[2 * k] = ox + scale * p[2 * k];
                q[2 * k + 1] = oy + scale * p[2 * k + 1];
            }
            polygon(c, q, 4, r->red, r->green, r->blue);
        } else if (r->type == PRIM_POINTS) {
            // Each point is drawn as a square whose side is size times scale, centred on the
            // point.
            float half = r->size * scale / 2;
            for (int k = 0; k < r->count; k++) {
                float x = ox + scale * p[2 * k], y = oy + scale * p[2 * k + 1];
                float q[8] = {x - half, y - half, x + half, y - half, x + half, y + half, x - half, y + half};
                polygon(c, q, 4, r->red, r->green, r->blue);
            }
        } else if (r->type == PRIM_DISK) {
            // A disk becomes a 32-sided polygon of its outer radius. The inner radius is not used,
            // so the disk is filled solid.
            float q[64];
            for (int k = 0; k < 32; k++) {
                float a = static_cast<float>(k) * 6.2831853f / 32;
                q[2 * k] = ox + scale * (static_cast<float>(r->disk_x) + r->outer * std::cos(a));
                q[2 * k + 1] = oy + scale * (static_cast<float>(r->disk_y) + r->outer * std::sin(a));
            }
            polygon(c, q, 32, r->red, r->green, r->blue);
        }
    }
}

int recorded_bounds(float* min_x, float* min_y, float* max_x, float* max_y) {
    const float* xy = headless_coords();
    int any = 0;
    for (int i = 0; i < headless_record_count(); i++) {
        const DrawRecord* r = headless_record(i);
        // Only line endpoints count; quads, points and disks do not widen the bounds.
        if (r->type != PRIM_LINE) continue;
        for (int k = 0; k < 2; k++) {
            float x = xy[r->first + 2 * k], y = xy[r->first + 2 * k + 1];
            // any makes the first endpoint set all four values. When there are no lines, the
            // outputs are left untouched and 0 is returned.
            if (!any || x < *min_x) *min_x = x;
            if (!any || y < *min_y) *min_y = y;
            if (!any || x > *max_x) *max_x = x;
            if (!any || y > *max_y) *max_y = y;
            any = 1;
        }
    }
    return any;
}

int canvas_write_png(const Canvas* c, const char* path) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return 0;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng jumps back here when writing fails, and setjmp then returns nonzero, so the same
    // cleanup handles both a failed setup and a failed write.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return 0;
    }
    png_init_io(png, f);
    // 8-bit RGB matches the canvas's 3 bytes per pixel, so each row is written exactly as it is
    // stored.
    png_set_IHDR(png, info, static_cast<png_uint_32>(c->width), static_cast<png_uint_32>(c->height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < c->height; y++) png_write_row(png, &c->pixels[static_cast<size_t>(y) * c->width * 3]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return 1;
}
