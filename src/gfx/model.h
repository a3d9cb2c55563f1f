// Line models: the point and edge records, and the primitives that draw and measure them.
#pragma once

// One point of a model: model units are pixels, x to the right, y upwards.
struct ModelVertex {
    float x;
    float y;
};

// One line of a model: two point indices and the line's colour (low 8 bits of each used).
struct ModelEdge {
    int from;
    int to;
    int red;
    int green;
    int blue;
};

// Draws edge_count lines blended from keyframe_a to keyframe_b by t, origin at (x, y), each in its edge's colour.
void draw_model(int x, int y, int vertex_count, int edge_count, const ModelVertex* keyframe_a,
                const ModelVertex* keyframe_b, const ModelEdge* edges, float t);

// As draw_model, with model x mirrored (the model faces the other way).
void draw_model_mirrored(int x, int y, int vertex_count, int edge_count, const ModelVertex* keyframe_a,
                         const ModelVertex* keyframe_b, const ModelEdge* edges, float t);

// As draw_model, every line in one packed 3-3-2 colour; the edges' own colours are ignored.
void draw_model_packed_colour(int x, int y, int vertex_count, int edge_count, const ModelVertex* keyframe_a,
                              const ModelVertex* keyframe_b, const ModelEdge* edges, float t, int colour);

// Stores the bounding box of count vertices; the box starts at 0 so it always holds the origin.
void model_bounds(int count, const ModelVertex* vertices, float* left, float* top, float* right, float* bottom);

// Converts a packed 3-3-2 colour to its red, green and blue levels.
void packed_colour_rgb(int colour, int* red, int* green, int* blue);
