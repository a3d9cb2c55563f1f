// The line-model primitives: blended, mirrored and one-colour drawing, and the bounding box.
#include "gfx/model.h"

#include "platform/platform.h"

namespace {

// Draws the edges blended by t, model x multiplied by x_sign; colour -1 means each edge's own colour.
void draw_edges(int x, int y, int edge_count, const ModelVertex* a, const ModelVertex* b, const ModelEdge* edges,
                float t, float x_sign, int red, int green, int blue, int own_colours) {
    // Linear blend: t 0 gives keyframe a and 1 gives b, e.g. a.x 8 and b.x 16 at t 0.25 give 10.
    const float s = 1.0f - t;
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    for (int i = 0; i < edge_count; i++) {
        // Each edge names vertex indices used in both keyframes, so both must list points in the
        // same order.
        const ModelEdge& e = edges[i];
        const ModelVertex& a0 = a[e.from];
        const ModelVertex& b0 = b[e.from];
        const ModelVertex& a1 = a[e.to];
        const ModelVertex& b1 = b[e.to];
        float px0 = s * a0.x + t * b0.x;
        float py0 = s * a0.y + t * b0.y;
        float px1 = s * a1.x + t * b1.x;
        float py1 = s * a1.y + t * b1.y;
        // The edge's own colour replaces the passed one, masked to 0..255.
        if (own_colours) {
            red = e.red & 255;
            green = e.green & 255;
            blue = e.blue & 255;
        }
        // Model y grows upward and screen y downward, hence the subtraction; x_sign -1 reflects
        // the model about its origin's vertical line.
        platform_line(fx + x_sign * px0, fy - py0, fx + x_sign * px1, fy - py1, red, green, blue);
    }
}

}  // namespace

void draw_model(int x, int y, int vertex_count, int edge_count, const ModelVertex* keyframe_a,
                const ModelVertex* keyframe_b, const ModelEdge* edges, float t) {
    (void)vertex_count;
    // The zero colour arguments are ignored because each edge supplies its own.
    draw_edges(x, y, edge_count, keyframe_a, keyframe_b, edges, t, 1.0f, 0, 0, 0, 1);
}

void draw_model_mirrored(int x, int y, int vertex_count, int edge_count, const ModelVertex* keyframe_a,
                         const ModelVertex* keyframe_b, const ModelEdge* edges, float t) {
    (void)vertex_count;
    draw_edges(x, y, edge_count, keyframe_a, keyframe_b, edges, t, -1.0f, 0, 0, 0, 1);
}

// Top three bits are red and next three green, each scaled 0..7 to 0..255, low two bits blue
// scaled 0..3 by 85; e.g. 224 is full red and 56 full green.
void packed_colour_rgb(int colour, int* red, int* green, int* blue) {
    *red = (((colour >> 5) * 255) / 7) & 255;
    *green = ((((colour >> 2) & 7) * 255) / 7) & 255;
    *blue = ((colour & 3) * 85) & 255;
}

void draw_model_packed_colour(int x, int y, int vertex_count, int edge_count, const ModelVertex* keyframe_a,
                              const ModelVertex* keyframe_b, const ModelEdge* edges, float t, int colour) {
    (void)vertex_count;
    int red, green, blue;
    packed_colour_rgb(colour, &red, &green, &blue);
    draw_edges(x, y, edge_count, keyframe_a, keyframe_b, edges, t, 1.0f, red, green, blue, 0);
}

// The box starts at 0 on every side, so it always contains the model origin; with count 0 all four
// stay 0.
void model_bounds(int count, const ModelVertex* vertices, float* left, float* top, float* right, float* bottom) {
    *left = 0;
    *top = 0;
    *right = 0;
    *bottom = 0;
    for (int i = 0; i < count; i++) {
        if (vertices[i].x < *left) *left = vertices[i].x;
        if (vertices[i].x > *right) *right = vertices[i].x;
        // Top takes the largest y and bottom the smallest, because model y grows upward.
        if (vertices[i].y < *bottom) *bottom = vertices[i].y;
        if (vertices[i].y > *top) *top = vertices[i].y;
    }
}
