// The vector font: the line glyphs of the capitals A to Z and the blank glyph.
#pragma once
#include "gfx/model.h"

constexpr int GLYPH_POINTS = 6;     // points of every glyph
constexpr int GLYPH_MAX_EDGES = 6;  // room for lines in every glyph
constexpr int GLYPH_COUNT = 27;     // A..Z, then the blank glyph
constexpr int BLANK_GLYPH = 26;     // index of the blank glyph (drawn for '_', the target of ' ')

// One glyph: its six points, its lines right after them (unused slots zero), and how many lines it has.
struct Glyph {
    ModelVertex points[GLYPH_POINTS];
    ModelEdge edges[GLYPH_MAX_EDGES];
    int edge_count;
};

// The glyph table: A..Z in alphabetical order, then the blank glyph at BLANK_GLYPH.
extern const Glyph FONT_GLYPHS[GLYPH_COUNT];
